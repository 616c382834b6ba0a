// What a .x file holds, as read: frames, meshes with their materials and skin, animation sets.
#pragma once

#include <d3dx9.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct XMaterialData {
    D3DMATERIAL9 material{};  // face colour as Diffuse; Ambient stays zero
    bool hasTexture = false;
    std::string textureFilename;
};

struct XSkinWeightsData {
    std::string boneName;
    std::vector<uint32_t> vertices;  // position indices
    std::vector<float> weights;
    D3DXMATRIX offset;
};

struct XMeshData {
    std::string name;
    std::vector<D3DXVECTOR3> positions;
    std::vector<uint32_t> faceSizes;  // corners of each face
    std::vector<uint32_t> corners;    // position index of every corner, face after face
    bool hasNormals = false;
    std::vector<D3DXVECTOR3> normals;
    std::vector<uint32_t> normalCorners;  // normal index of every corner
    std::vector<D3DXVECTOR2> texCoords;   // one per position, or none
    std::vector<D3DCOLOR> colors;         // one per position, or none
    std::vector<uint32_t> faceMaterials;  // one per face, or none
    std::vector<XMaterialData> materials;
    bool hasSkinHeader = false;
    uint32_t headerBones = 0;
    std::vector<XSkinWeightsData> skinWeights;
};

enum class XNodeKind { Frame, Mesh };

// A frame's child, or a top-level object: an index into XFileData::frames or ::meshes.
struct XNode {
    XNodeKind kind;
    uint32_t index;
};

struct XFrameData {
    std::string name;
    D3DXMATRIX transform;
    std::vector<XNode> children;  // in file order
};

template <class T>
struct XKey {
    uint32_t time;  // ticks
    T value;
};

struct XAnimationData {
    std::string frameName;
    std::vector<XKey<D3DXVECTOR3>> scaleKeys;
    std::vector<XKey<D3DXQUATERNION>> rotationKeys;  // as D3DX uses them (x, y, z, w)
    std::vector<XKey<D3DXVECTOR3>> translationKeys;
};

struct XAnimationSetData {
    std::string name;
    std::vector<XAnimationData> animations;
};

struct XFileData {
    std::vector<XFrameData> frames;
    std::vector<XMeshData> meshes;
    std::vector<XNode> roots;  // top-level frames and meshes, in file order
    std::vector<XAnimationSetData> animationSets;
    uint32_t ticksPerSecond = 4800;
};

}  // namespace platform
