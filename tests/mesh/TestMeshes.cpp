/*
 * Builds the smallest meshes, skins and materials that the container tests can predict by
 * arithmetic. Faces share no vertices, and each vertex of a skin has the same weights, so start
 * indices, offsets and influence counts follow from the arguments. Meshes and skins are returned
 * with one reference, which the caller releases, or as null when creation fails.
 */
#include "TestMeshes.h"

#include <cstring>
#include <string>
#include <vector>

// attributes must not be 0, as it divides. Indices are 16 bits wide, which limits the vertex
// count.
ID3DXMesh* MakeTriangles(IDirect3DDevice9* device, DWORD faces, DWORD fvf, DWORD attributes) {
    ID3DXMesh* mesh = nullptr;
    if (FAILED(D3DXCreateMeshFVF(faces, faces * 3, D3DXMESH_MANAGED, fvf, device, &mesh))) return nullptr;
    const DWORD stride = mesh->GetNumBytesPerVertex();
    BYTE* vertices = nullptr;
    mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&vertices));
    // In a format with normals, these stay zero; only positions are written below.
    std::memset(vertices, 0, stride * faces * 3);
    for (DWORD v = 0; v < faces * 3; ++v) {
        // Each triangle starts one unit further right: vertex 4 is corner 1 of face 1, at (2, 0,
        // 0.5).
        const float position[3] = {static_cast<float>(v / 3) + (v % 3 == 1 ? 1.0f : 0.0f), v % 3 == 2 ? 1.0f : 0.0f,
                                   0.5f};
        std::memcpy(vertices + v * stride, position, sizeof position);
    }
    mesh->UnlockVertexBuffer();
    WORD* indices = nullptr;
    mesh->LockIndexBuffer(0, reinterpret_cast<void**>(&indices));
    for (DWORD i = 0; i < faces * 3; ++i) indices[i] = static_cast<WORD>(i);
    mesh->UnlockIndexBuffer();
    DWORD* attributeIds = nullptr;
    mesh->LockAttributeBuffer(0, &attributeIds);
    for (DWORD f = 0; f < faces; ++f) attributeIds[f] = f % attributes;
    mesh->UnlockAttributeBuffer();
    std::vector<D3DXATTRIBUTERANGE> ranges;
    // One range per face, written by hand: face 1 of two attributes gives {1, 1, 1, 3, 3}, that is
    // attribute, first face, face count, first vertex, vertex count.
    for (DWORD f = 0; f < faces; ++f) ranges.push_back({f % attributes, f, 1, f * 3, 3});
    mesh->SetAttributeTable(ranges.data(), faces);
    return mesh;
}

ID3DXSkinInfo* MakeSkin(DWORD vertices, DWORD fvf, DWORD bones, DWORD influences) {
    ID3DXSkinInfo* skin = nullptr;
    if (FAILED(D3DXCreateSkinInfoFVF(vertices, fvf, bones, &skin))) return nullptr;
    std::vector<DWORD> all(vertices);
    for (DWORD v = 0; v < vertices; ++v) all[v] = v;
    // The weights of a vertex add up to 1 when there are at least as many bones as influences:
    // four bones give 0.25 each. influences must not be 0.
    const std::vector<FLOAT> weights(vertices, 1.0f / static_cast<float>(influences));
    for (DWORD b = 0; b < bones; ++b) {
        skin->SetBoneName(b, ("b" + std::to_string(b)).c_str());
        D3DXMATRIX offset;
        D3DXMatrixTranslation(&offset, static_cast<float>(b), 0.0f, 0.0f);
        skin->SetBoneOffsetMatrix(b, &offset);
        if (b < influences) skin->SetBoneInfluence(b, vertices, all.data(), weights.data());
    }
    return skin;
}

D3DXMATERIAL NamedMaterial(float power, const char* textureFile) {
    D3DXMATERIAL material{};
    material.MatD3D.Diffuse = {1.0f, 0.5f, 0.25f, 1.0f};
    material.MatD3D.Ambient = {0.0f, 0.0f, 0.0f, 1.0f};
    material.MatD3D.Power = power;
    // Only the pointer is stored, so the name must outlive the material.
    material.pTextureFilename = const_cast<char*>(textureFile);
    return material;
}
