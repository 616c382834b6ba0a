/*
 * Stores influences bone by bone, as callers supply them, and turns them round to vertex order
 * when a question is about vertices or faces. Create fixes the number of bones and vertices, and
 * the setters check against both. VertexInfluences builds the per-vertex lists that
 * GetMaxFaceInfluences reads; converting a mesh is passed on to ConvertToIndexedBlended.
 */
#include "d3dx9/mesh/SkinInfo.h"

#include "d3dx9/mesh/IndexedBlendConversion.h"

#include <algorithm>
#include <new>

namespace platform {

HRESULT SkinInfo::Create(DWORD numVertices, DWORD fvf, DWORD numBones, SkinInfo** skin) {
    if (!skin) return D3DERR_INVALIDCALL;
    *skin = nullptr;
    SkinInfo* made = new (std::nothrow) SkinInfo;
    if (!made) return E_OUTOFMEMORY;
    try {
        made->bones_.resize(numBones);
    } catch (const std::bad_alloc&) {
        made->Release();
        return E_OUTOFMEMORY;
    }
    // D3DXMATRIX's default constructor sets no values, so a bone whose offset is never set would
    // otherwise hold garbage.
    for (Bone& bone : made->bones_) D3DXMatrixIdentity(&bone.offset);
    made->numVertices_ = numVertices;
    made->fvf_ = fvf;
    *skin = made;
    return D3D_OK;
}

// Replaces the bone's whole list rather than adding to it; numInfluences 0 clears it.
HRESULT SkinInfo::SetBoneInfluence(DWORD bone, DWORD numInfluences, const DWORD* vertices, const FLOAT* weights) {
    if (bone >= bones_.size() || (numInfluences > 0 && (!vertices || !weights))) return D3DERR_INVALIDCALL;
    // All vertices are checked before anything is stored, so a refused call leaves the old
    // influences in place, and other methods can index by these numbers without a test.
    for (DWORD i = 0; i < numInfluences; ++i)
        if (vertices[i] >= numVertices_) return D3DERR_INVALIDCALL;
    try {
        bones_[bone].vertices.assign(vertices, vertices + numInfluences);
        bones_[bone].weights.assign(weights, weights + numInfluences);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

DWORD SkinInfo::GetNumBoneInfluences(DWORD bone) {
    return bone < bones_.size() ? static_cast<DWORD>(bones_[bone].vertices.size()) : 0;
}

// Both arrays need room for GetNumBoneInfluences(bone) entries.
HRESULT SkinInfo::GetBoneInfluence(DWORD bone, DWORD* vertices, FLOAT* weights) {
    if (bone >= bones_.size() || !vertices || !weights) return D3DERR_INVALIDCALL;
    std::copy(bones_[bone].vertices.begin(), bones_[bone].vertices.end(), vertices);
    std::copy(bones_[bone].weights.begin(), bones_[bone].weights.end(), weights);
    return D3D_OK;
}

// A counting sort by vertex. With three vertices, bone 0 moving 0 and 2 and bone 1 moving 2, the
// counts give starts {0,1,0,2} and the running sum {0,1,1,3}: vertex 1 has an empty range and
// vertex 2 has two entries. Within a vertex the bones come in ascending order.
void SkinInfo::VertexInfluences(std::vector<size_t>* starts, std::vector<BoneInfluence>* list) const {
    starts->assign(size_t(numVertices_) + 1, 0);
    for (const Bone& bone : bones_)
        for (DWORD v : bone.vertices) ++(*starts)[v + 1];
    for (size_t v = 0; v < numVertices_; ++v) (*starts)[v + 1] += (*starts)[v];
    list->resize(starts->back());
    // A separate write position per vertex, since advancing starts itself would destroy the ranges
    // being returned.
    std::vector<size_t> fill(starts->begin(), starts->end() - 1);
    for (DWORD b = 0; b < bones_.size(); ++b)
        for (size_t i = 0; i < bones_[b].vertices.size(); ++i)
            (*list)[fill[bones_[b].vertices[i]]++] = {b, bones_[b].weights[i]};
}

HRESULT SkinInfo::GetMaxVertexInfluences(DWORD* maxVertexInfluences) {
    if (!maxVertexInfluences) return D3DERR_INVALIDCALL;
    std::vector<DWORD> counts(numVertices_, 0);
    // Counts entries, so a vertex listed twice for one bone counts twice.
    for (const Bone& bone : bones_)
        for (DWORD v : bone.vertices) ++counts[v];
    *maxVertexInfluences = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    return D3D_OK;
}

HRESULT SkinInfo::SetBoneName(DWORD bone, LPCSTR name) {
    if (bone >= bones_.size() || !name) return D3DERR_INVALIDCALL;
    bones_[bone].name = name;
    bones_[bone].named = true;
    return D3D_OK;
}

// Null means that no name was set, which differs from an empty name. The pointer holds until the
// bone is renamed.
LPCSTR SkinInfo::GetBoneName(DWORD bone) {
    return bone < bones_.size() && bones_[bone].named ? bones_[bone].name.c_str() : nullptr;
}

HRESULT SkinInfo::SetBoneOffsetMatrix(DWORD bone, const D3DXMATRIX* boneTransform) {
    if (bone >= bones_.size() || !boneTransform) return D3DERR_INVALIDCALL;
    bones_[bone].offset = *boneTransform;
    return D3D_OK;
}

// Points at the stored matrix, so writing through it changes the skin. Only Create sizes bones_,
// so the address stays valid as long as the object lives.
D3DXMATRIX* SkinInfo::GetBoneOffsetMatrix(DWORD bone) { return bone < bones_.size() ? &bones_[bone].offset : nullptr; }

HRESULT SkinInfo::GetMaxFaceInfluences(LPDIRECT3DINDEXBUFFER9 indexBuffer, DWORD numFaces, DWORD* maxFaceInfluences) {
    if (!indexBuffer || !maxFaceInfluences) return D3DERR_INVALIDCALL;
    D3DINDEXBUFFER_DESC desc;
    HRESULT hr = indexBuffer->GetDesc(&desc);
    if (FAILED(hr)) return hr;
    // The index width comes from the buffer, not from the caller.
    bool wide = desc.Format == D3DFMT_INDEX32;
    if (size_t(numFaces) * 3 * (wide ? 4 : 2) > desc.Size) return D3DERR_INVALIDCALL;
    void* data = nullptr;
    if (FAILED(hr = indexBuffer->Lock(0, 0, &data, D3DLOCK_READONLY))) return hr;
    std::vector<size_t> starts;
    std::vector<BoneInfluence> influences;
    VertexInfluences(&starts, &influences);
    std::vector<DWORD> bones;
    DWORD most = 0;
    for (DWORD f = 0; f < numFaces; ++f) {
        bones.clear();
        for (int i = 0; i < 3; ++i) {
            DWORD v = wide ? static_cast<const DWORD*>(data)[f * 3 + i] : static_cast<const WORD*>(data)[f * 3 + i];
            // A vertex outside the skin has no influences and no entry in starts.
            if (v >= numVertices_) continue;
            for (size_t k = starts[v]; k < starts[v + 1]; ++k) bones.push_back(influences[k].bone);
        }
        // std::unique drops only adjacent repeats, hence the sort. Corners with bones {0,1}, {1}
        // and {1,2} give 0,1,1,1,2, which is three distinct bones.
        std::sort(bones.begin(), bones.end());
        most = std::max(most, static_cast<DWORD>(std::unique(bones.begin(), bones.end()) - bones.begin()));
    }
    indexBuffer->Unlock();
    *maxFaceInfluences = most;
    return D3D_OK;
}

HRESULT SkinInfo::ConvertToIndexedBlendedMesh(LPD3DXMESH mesh, DWORD options, DWORD paletteSize,
                                              const DWORD* adjacencyIn, LPDWORD adjacencyOut, DWORD* faceRemap,
                                              LPD3DXBUFFER* vertexRemap, DWORD* maxVertexInfluences,
                                              DWORD* numBoneCombinations, LPD3DXBUFFER* boneCombinationTable,
                                              LPD3DXMESH* newMesh) {
    // Filled by position, so the order here must match the fields of IndexedBlendRequest.
    IndexedBlendRequest request{mesh,      options,     paletteSize,         adjacencyIn,         adjacencyOut,
                                faceRemap, vertexRemap, maxVertexInfluences, numBoneCombinations, boneCombinationTable,
                                newMesh};
    // The conversion may throw when memory runs out; callers of a COM interface expect an HRESULT
    // instead.
    try {
        return ConvertToIndexedBlended(*this, request);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace platform

HRESULT WINAPI D3DXCreateSkinInfoFVF(DWORD numVertices, DWORD fvf, DWORD numBones, LPD3DXSKININFO* skinInfo) {
    if (!skinInfo) return D3DERR_INVALIDCALL;
    platform::SkinInfo* made = nullptr;
    // `made` stays null when Create fails, so *skinInfo does too.
    HRESULT hr = platform::SkinInfo::Create(numVertices, fvf, numBones, &made);
    *skinInfo = made;
    return hr;
}
