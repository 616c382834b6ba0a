// ID3DXSkinInfo: for each bone its name, offset matrix and the vertices it moves.
#pragma once

#include <d3dx9.h>

#include <string>
#include <vector>

#include "com/ComObject.h"

namespace platform {

// One bone's share in one vertex; `bone` is the bone's index in the skin. The vertex is not
// stored, because it follows from the entry's place in the list that VertexInfluences builds.
struct BoneInfluence {
    DWORD bone;
    float weight;
};

// Bones are addressed by index from 0 to GetNumBones() - 1. The setters refuse an index beyond
// that, while the getters that return a pointer give null.
class SkinInfo final : public ComObject<ID3DXSkinInfo> {
public:
    static HRESULT Create(DWORD numVertices, DWORD fvf, DWORD numBones, SkinInfo** skin);

    HRESULT SetBoneInfluence(DWORD bone, DWORD numInfluences, const DWORD* vertices, const FLOAT* weights) override;
    DWORD GetNumBoneInfluences(DWORD bone) override;
    HRESULT GetBoneInfluence(DWORD bone, DWORD* vertices, FLOAT* weights) override;
    HRESULT GetMaxVertexInfluences(DWORD* maxVertexInfluences) override;
    DWORD GetNumBones() override { return static_cast<DWORD>(bones_.size()); }
    HRESULT SetBoneName(DWORD bone, LPCSTR name) override;
    LPCSTR GetBoneName(DWORD bone) override;
    HRESULT SetBoneOffsetMatrix(DWORD bone, const D3DXMATRIX* boneTransform) override;
    D3DXMATRIX* GetBoneOffsetMatrix(DWORD bone) override;
    DWORD GetFVF() override { return fvf_; }
    HRESULT GetMaxFaceInfluences(LPDIRECT3DINDEXBUFFER9 indexBuffer, DWORD numFaces, DWORD* maxFaceInfluences) override;
    HRESULT ConvertToIndexedBlendedMesh(LPD3DXMESH mesh, DWORD options, DWORD paletteSize, const DWORD* adjacencyIn,
                                        LPDWORD adjacencyOut, DWORD* faceRemap, LPD3DXBUFFER* vertexRemap,
                                        DWORD* maxVertexInfluences, DWORD* numBoneCombinations,
                                        LPD3DXBUFFER* boneCombinationTable, LPD3DXMESH* newMesh) override;

    // Const, like VertexInfluences, so that code with a const SkinInfo& can call it, which the
    // interface's non-const methods do not allow.
    DWORD NumVertices() const { return numVertices_; }
    // The influences of every vertex: those of vertex v are list[starts[v]] to list[starts[v + 1]].
    void VertexInfluences(std::vector<size_t>* starts, std::vector<BoneInfluence>* list) const;

private:
    struct Bone {
        // Tells a bone without a name from one named with an empty string.
        bool named = false;
        std::string name;
        D3DXMATRIX offset;
        // Runs parallel to weights: weights[i] belongs to vertices[i], and both must have the same
        // length.
        std::vector<DWORD> vertices;
        std::vector<float> weights;
    };

    SkinInfo() = default;

    // The exclusive upper limit for each vertex number stored in a bone.
    DWORD numVertices_ = 0;
    DWORD fvf_ = 0;
    std::vector<Bone> bones_;
};

}  // namespace platform
