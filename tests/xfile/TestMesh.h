// Builds small ID3DXMesh objects for the tests.
#pragma once

#include <d3dx9.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

struct MeshVertex {
    float x, y, z;
};

// A mesh of XYZ | NORMAL vertices (normals zero), the faces given three indices each, with the
// attributes given per face and an attribute table made from them (faces must come sorted).
inline ID3DXMesh* MakeMesh(IDirect3DDevice9* device, const std::vector<MeshVertex>& positions,
                           const std::vector<WORD>& indices, const std::vector<DWORD>& attributes) {
    DWORD faces = DWORD(indices.size() / 3);
    ID3DXMesh* mesh = nullptr;
    EXPECT_EQ(
        D3DXCreateMeshFVF(faces, DWORD(positions.size()), D3DXMESH_MANAGED, D3DFVF_XYZ | D3DFVF_NORMAL, device, &mesh),
        D3D_OK);
    if (!mesh) return nullptr;
    float* v = nullptr;
    mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&v));
    for (const MeshVertex& p : positions) {
        float vertex[6] = {p.x, p.y, p.z, 0, 0, 0};
        std::memcpy(v, vertex, sizeof vertex);
        v += 6;
    }
    mesh->UnlockVertexBuffer();
    WORD* i = nullptr;
    mesh->LockIndexBuffer(0, reinterpret_cast<void**>(&i));
    std::memcpy(i, indices.data(), indices.size() * 2);
    mesh->UnlockIndexBuffer();
    DWORD* a = nullptr;
    mesh->LockAttributeBuffer(0, &a);
    std::vector<D3DXATTRIBUTERANGE> table;
    for (DWORD f = 0; f < faces; ++f) {
        a[f] = attributes[f];
        if (table.empty() || table.back().AttribId != attributes[f]) table.push_back({attributes[f], f, 0, 0, 0});
        ++table.back().FaceCount;
    }
    for (D3DXATTRIBUTERANGE& range : table) range.VertexCount = DWORD(positions.size());
    mesh->UnlockAttributeBuffer();
    mesh->SetAttributeTable(table.data(), DWORD(table.size()));
    return mesh;
}
