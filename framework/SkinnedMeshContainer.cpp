/*
 * Turns a loaded mesh into one ready to draw and then draws it, skinned or plain. The constructor
 * runs in a fixed order: mesh, materials, textures, then the skin, which needs the mesh. LinkBones
 * must run before a skinned draw, because it ties each bone to a frame's matrix. Draw then reads
 * those matrices afresh, so animated frames need no new link. The texture list is not freed by the
 * destructor but through FreeTextureList.
 */
#include "SkinnedMeshContainer.h"

#include <algorithm>
#include <new>

#include "MeshFrame.h"
#include "PtrArray.h"
#include "Texture.h"

namespace {
// Marks an unused slot in a bone combination; DrawSkinned skips it.
const uint32_t kNoBone = 0xFFFFFFFF;
const uint32_t kMaxPalette = 256;

// D3DRS_VERTEXBLEND for a mesh of the given influences per vertex; none at all blends nothing.
DWORD VertexBlendFor(uint32_t influences) {
    if (influences == 0) return D3DVBF_DISABLE;
    // The last weight of a vertex is implied as one minus the others, so n influences store n - 1
    // weights: 4 gives 3, which is D3DVBF_3WEIGHTS. One influence would give 0, which is
    // D3DVBF_DISABLE, hence its own constant.
    return influences == 1 ? DWORD(D3DVBF_0WEIGHTS) : influences - 1;
}
}  // namespace

SkinnedMeshContainer::SkinnedMeshContainer(const char* name, const D3DXMESHDATA* meshData,
                                           const D3DXMATERIAL* materialsIn, DWORD materialCountIn,
                                           ID3DXSkinInfo* skinInfoIn, const DWORD* adjacency,
                                           IDirect3DDevice9* deviceIn, uint8_t texturesShared, std::string directory)
    : D3DXMESHCONTAINER{}, materialCount(materialsIn ? materialCountIn : 0), device(deviceIn) {
    Name = MeshFrame::CopyName(name);
    TakeMeshWithNormals(meshData ? meshData->pMesh : nullptr);
    CopyMaterials(materialsIn);
    textures = new (std::nothrow) PtrArray;
    // One slot for each material, so that a material index is also a slot index.
    if (textures && materialCount) textures->Resize(materialCount);
    if (!texturesShared) LoadTextures(materialsIn, directory);
    if (skinInfoIn && mesh) {
        skinInfo = skinInfoIn;
        // The container holds its own reference, given back in the destructor.
        skinInfo->AddRef();
        PrepareSkin(adjacency);
    }
}

SkinnedMeshContainer::~SkinnedMeshContainer() {
    if (mesh) mesh->Release();
    delete[] materials;
    if (skinInfo) skinInfo->Release();
    delete[] boneOffsets;
    // Frees only the array of pointers; the matrices themselves are members of the frames.
    delete[] boneMatrices;
    if (boneCombinations) boneCombinations->Release();
    MeshFrame::FreeName(Name);
}

void SkinnedMeshContainer::TakeMeshWithNormals(ID3DXMesh* loaded) {
    if (!loaded) return;
    const DWORD fvf = loaded->GetFVF();
    ID3DXMesh* clone = nullptr;
    // Lighting needs normals, so a mesh without them is cloned with room for them and they are
    // computed. The clone comes with its own reference, while a mesh kept as loaded needs the
    // AddRef below. Either way the destructor releases exactly one.
    if (!(fvf & D3DFVF_NORMAL) &&
        SUCCEEDED(loaded->CloneMeshFVF(loaded->GetOptions(), fvf | D3DFVF_NORMAL, device, &clone)) && clone) {
        D3DXComputeNormals(clone, nullptr);
        mesh = clone;
        return;
    }
    // A mesh with normals, or one whose clone failed, is drawn as loaded.
    if (clone) clone->Release();
    mesh = loaded;
    mesh->AddRef();
}

void SkinnedMeshContainer::CopyMaterials(const D3DXMATERIAL* source) {
    if (!materialCount) return;
    materials = new (std::nothrow) D3DMATERIAL9[materialCount];
    if (!materials) {
        // With the count at 0 the draw loops never index the absent array.
        materialCount = 0;
        return;
    }
    for (uint32_t i = 0; i < materialCount; ++i) {
        materials[i] = source[i].MatD3D;
        // X files carry no ambient colour, so the diffuse one stands in and ambient light tints
        // the surface alike.
        materials[i].Ambient = materials[i].Diffuse;
    }
}

void SkinnedMeshContainer::LoadTextures(const D3DXMATERIAL* source, const std::string& directory) {
    // Slot i points at element i of the array, so the array is found again from any filled slot;
    // a container whose materials name no texture needs none.
    const bool anyNamed = std::any_of(source, source + materialCount,
                                      [](const D3DXMATERIAL& m) { return m.pTextureFilename != nullptr; });
    // Also makes sure that each index below has a slot in the list.
    if (!anyNamed || !textures || textures->count < materialCount) return;
    Texture* owned = new (std::nothrow) Texture[materialCount];
    if (!owned) return;
    for (uint32_t i = 0; i < materialCount; ++i) {
        // Load uses the device stored by Init, so this must come first.
        owned[i].Init(device);
        if (!source[i].pTextureFilename) continue;
        owned[i].Load((directory + source[i].pTextureFilename).c_str(), 0, 0, 0, 0, 0);
        textures->Set(i, &owned[i]);
    }
}

// Example in hardware: a highest index of 255 gives 256 matrices, half of them is 128, and a mesh
// of 40 bones gets 40. Example in software: a highest index of 0 gives 1 matrix, fewer than 3
// influences need, so software is set to 1 and 300 bones are cut to 256.
uint32_t SkinnedMeshContainer::PaletteSize(uint32_t maxBlendIndex, uint32_t maxFaceInfluences, uint32_t bones,
                                           uint8_t* software) {
    const uint32_t blendable = maxBlendIndex + 1;
    if (blendable >= maxFaceInfluences) {
        *software = 0;
        return std::min(blendable / 2, bones);
    }
    *software = 1;
    return std::min(bones, kMaxPalette);
}

void SkinnedMeshContainer::PrepareSkin(const DWORD* adjacency) {
    boneCount = skinInfo->GetNumBones();
    if (boneCount) {
        // The closing parentheses set the pointers to null, which lets DrawSkinned skip bones that
        // are not linked yet.
        boneMatrices = new (std::nothrow) D3DXMATRIX*[boneCount]();
        boneOffsets = new (std::nothrow) D3DXMATRIX[boneCount];
        if (!boneMatrices || !boneOffsets) {
            delete[] boneMatrices;
            delete[] boneOffsets;
            boneMatrices = nullptr;
            boneOffsets = nullptr;
            // Both arrays exist or neither does; a count of 0 keeps the loop below and LinkBones
            // away from them.
            boneCount = 0;
            return;
        }
    }
    for (uint32_t i = 0; i < boneCount; ++i) {
        const D3DXMATRIX* offset = skinInfo->GetBoneOffsetMatrix(i);
        if (offset)
            boneOffsets[i] = *offset;
        else
            D3DXMatrixIdentity(&boneOffsets[i]);
    }

    IDirect3DIndexBuffer9* indices = nullptr;
    mesh->GetIndexBuffer(&indices);
    // A first count, needed to choose the palette size; the conversion below overwrites it with
    // the count for the converted mesh. GetIndexBuffer added a reference, hence the Release.
    skinInfo->GetMaxFaceInfluences(indices, mesh->GetNumFaces(), &maxInfluences);
    if (indices) indices->Release();

    D3DCAPS9 caps{};
    if (device) device->GetDeviceCaps(&caps);
    paletteSize = PaletteSize(caps.MaxVertexBlendMatrixIndex, maxInfluences, boneCount, &softwareSkinning);

    ID3DXMesh* converted = nullptr;
    const HRESULT hr =
        skinInfo->ConvertToIndexedBlendedMesh(mesh, 0, paletteSize, adjacency, nullptr, nullptr, nullptr,
                                              &maxInfluences, &boneCombinationCount, &boneCombinations, &converted);
    if (SUCCEEDED(hr) && converted && boneCombinations) {
        // The converted mesh replaces the loaded one, since its vertices index palette slots and
        // its subsets match the bone combinations.
        mesh->Release();
        mesh = converted;
        return;
    }
    // Without a conversion the mesh stays as loaded.
    if (converted) converted->Release();
    if (boneCombinations) boneCombinations->Release();
    // The null pointer is what sends Draw to DrawPlain.
    boneCombinations = nullptr;
    boneCombinationCount = 0;
}

void SkinnedMeshContainer::LinkBones(MeshFrame* root) {
    if (!skinInfo || !boneMatrices) return;
    for (uint32_t i = 0; i < boneCount; ++i) {
        MeshFrame* frame = root->Find(skinInfo->GetBoneName(i));
        // Keeps the address, not a copy, so the frames must outlive the draws and the matrices are
        // seen as last updated.
        boneMatrices[i] = &(frame ? frame : root)->combinedMatrix;
    }
}

void SkinnedMeshContainer::FreeTextureList(PtrArray* list, uint8_t ownedTextures) {
    if (!list) return;
    for (uint32_t i = 0; ownedTextures && i < list->count; ++i) {
        if (Texture* texture = static_cast<Texture*>(list->Get(i))) {
            // Slot i points at element i, so stepping back i elements gives the start that
            // delete[] needs. With only slot 2 filled, texture - 2 is element 0. One delete[]
            // frees the whole array, hence the break.
            delete[](texture - i);
            break;
        }
    }
    delete list;
}

void SkinnedMeshContainer::SetTextureOf(uint32_t material) {
    Texture* texture = textures ? static_cast<Texture*>(textures->Get(material)) : nullptr;
    if (texture) device->SetTexture(0, texture->GetTexture());
}

void SkinnedMeshContainer::Draw() {
    if (!mesh || !device) return;
    // A skin that could not be converted (no bones, or a loader that cannot convert) leaves the
    // mesh as loaded: it is drawn in its bind pose.
    if (skinInfo && boneCombinations)
        DrawSkinned();
    else
        DrawPlain();
}

void SkinnedMeshContainer::DrawPlain() {
    for (uint32_t i = 0; i < materialCount; ++i) {
        device->SetMaterial(&materials[i]);
        SetTextureOf(i);
        mesh->DrawSubset(i);
    }
}

void SkinnedMeshContainer::DrawSkinned() {
    if (softwareSkinning) device->SetSoftwareVertexProcessing(TRUE);
    device->SetRenderState(D3DRS_VERTEXBLEND, VertexBlendFor(maxInfluences));
    if (maxInfluences != 0) device->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, TRUE);

    const auto* combinations = static_cast<const D3DXBONECOMBINATION*>(boneCombinations->GetBufferPointer());
    for (uint32_t i = 0; i < boneCombinationCount; ++i) {
        const D3DXBONECOMBINATION& combination = combinations[i];
        for (uint32_t j = 0; j < paletteSize; ++j) {
            const uint32_t bone = combination.BoneId[j];
            if (bone == kNoBone || bone >= boneCount || !boneMatrices[bone]) continue;
            D3DXMATRIX palette;
            // The offset takes a vertex from the bind pose into the bone's space, and the frame's
            // matrix then takes it to where the bone is now.
            D3DXMatrixMultiply(&palette, &boneOffsets[bone], boneMatrices[bone]);
            // The slot is j, not the bone number: with BoneId 5 and 9, bone 5 goes to world matrix
            // 0 and bone 9 to 1.
            device->SetTransform(D3DTS_WORLDMATRIX(j), &palette);
        }
        if (combination.AttribId < materialCount) device->SetMaterial(&materials[combination.AttribId]);
        SetTextureOf(combination.AttribId);
        // Subsets of the converted mesh are numbered by combination; the material comes from
        // AttribId, so several subsets may share one.
        mesh->DrawSubset(i);
    }

    // Blending is device state and would otherwise carry over into whatever is drawn next.
    device->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
    if (softwareSkinning) device->SetSoftwareVertexProcessing(FALSE);
}
