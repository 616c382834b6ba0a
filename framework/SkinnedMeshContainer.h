// A mesh container prepared for drawing when it is made: normals, materials, textures and,
// for a skinned mesh, the conversion for matrix-palette skinning.
#pragma once

#include <cstdint>
#include <string>

#include <d3dx9.h>

class MeshFrame;
class PtrArray;

class SkinnedMeshContainer : public D3DXMESHCONTAINER {
public:
    // In owned mode (texturesShared 0) loads the textures the materials name, from directory.
    SkinnedMeshContainer(const char* name, const D3DXMESHDATA* meshData, const D3DXMATERIAL* materialsIn,
                         DWORD materialCountIn, ID3DXSkinInfo* skinInfoIn, const DWORD* adjacency,
                         IDirect3DDevice9* deviceIn, uint8_t texturesShared, std::string directory);
    // Releases what the container holds; the texture list and textures belong to the container list.
    ~SkinnedMeshContainer();
    SkinnedMeshContainer(const SkinnedMeshContainer&) = delete;
    SkinnedMeshContainer& operator=(const SkinnedMeshContainer&) = delete;

    // Points each bone at the combined matrix of the frame bearing its name (the root's when none does).
    void LinkBones(MeshFrame* root);
    void Draw();

    // Matrices per bone combination for a device blending up to maxBlendIndex + 1 matrices.
    static uint32_t PaletteSize(uint32_t maxBlendIndex, uint32_t maxFaceInfluences, uint32_t bones, uint8_t* software);
    // Frees a texture list filed in a container list and, for owned textures, the Texture array
    // its slots point into.
    static void FreeTextureList(PtrArray* list, uint8_t ownedTextures);

    ID3DXMesh* mesh = nullptr;
    uint32_t materialCount = 0;
    D3DMATERIAL9* materials = nullptr;
    PtrArray* textures = nullptr;
    ID3DXSkinInfo* skinInfo = nullptr;
    uint32_t boneCount = 0;
    D3DXMATRIX* boneOffsets = nullptr;
    D3DXMATRIX** boneMatrices = nullptr;
    uint32_t paletteSize = 0;
    // Written by ID3DXSkinInfo, in its own 32-bit type.
    DWORD maxInfluences = 0;
    DWORD boneCombinationCount = 0;
    ID3DXBuffer* boneCombinations = nullptr;
    IDirect3DDevice9* device = nullptr;
    uint8_t softwareSkinning = 0;

private:
    void TakeMeshWithNormals(ID3DXMesh* loaded);
    void CopyMaterials(const D3DXMATERIAL* source);
    void LoadTextures(const D3DXMATERIAL* source, const std::string& directory);
    void PrepareSkin(const DWORD* adjacency);
    void SetTextureOf(uint32_t material);
    void DrawPlain();
    void DrawSkinned();
};
