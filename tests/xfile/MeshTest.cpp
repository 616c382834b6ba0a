/*
 * Exercises mesh objects and the plain data buffer through their public D3DX calls. Four of the
 * tests build a small mesh on a test device, then read results back by locking its buffers or by
 * looking at the calls the device recorded. What the tests obtain they release by hand, so a
 * failed ASSERT leaves the test before its releases.
 */
#include <d3dx9.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "TestDevice.h"
#include "TestMesh.h"

namespace {

using testing::ElementsAre;

// A quad in the z = 0 plane, clockwise seen from -z, as two faces of two materials.
ID3DXMesh* MakeQuad(IDirect3DDevice9* device) {
    // Both faces start at corner 0 and share the diagonal 0-2. The attributes 0 and 1 come already
    // sorted, as MakeMesh needs, and give a table of two one-face ranges.
    return MakeMesh(device, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {0, 1, 2, 0, 2, 3}, {0, 1});
}

TEST(Mesh, DrawSubsetDrawsTheFacesOfOneAttribute) {
    TestDevice device;
    ID3DXMesh* mesh = MakeQuad(device.Get());
    ASSERT_NE(mesh, nullptr);
    D3DXATTRIBUTERANGE range{1, 1, 1, 0, 4};
    // Fields are attribute, first face, face count, first vertex, vertex count. DrawSubset(1)
    // takes its numbers from this range: face 1 becomes start index 1 * 3 = 3, with one triangle
    // over vertices 0 to 3.
    D3DXATTRIBUTERANGE table[2] = {{0, 0, 1, 0, 3}, range};
    mesh->SetAttributeTable(table, 2);
    // Drops the calls recorded while the mesh was built, so that the counts and Calls()[0] below
    // concern the draw alone.
    device.ClearCalls();
    ASSERT_EQ(mesh->DrawSubset(1), D3D_OK);
    EXPECT_THAT(device.Texts("DrawIndexedPrimitive"), ElementsAre("DrawIndexedPrimitive(4, 0, 0, 4, 3, 1)"));
    ASSERT_EQ(device.Texts("SetFVF").size(), 1u);
    // 18 is D3DFVF_XYZ (2) plus D3DFVF_NORMAL (16); the stride of 24 below is those six floats.
    EXPECT_EQ(device.Texts("SetFVF")[0], "SetFVF(18)");
    ASSERT_EQ(device.Texts("SetStreamSource").size(), 1u);
    EXPECT_EQ(device.Calls()[0].method, "SetStreamSource");
    EXPECT_EQ(device.Calls()[0].args[3], 24.0);
    EXPECT_EQ(device.Texts("SetIndices").size(), 1u);
    device.ClearCalls();
    // An attribute absent from the table is no error: the call succeeds and draws nothing.
    EXPECT_EQ(mesh->DrawSubset(7), D3D_OK);
    EXPECT_TRUE(device.Texts("DrawIndexedPrimitive").empty());
    mesh->Release();
}

TEST(Mesh, ReportsItsBuffersFormatAndDevice) {
    TestDevice device;
    ID3DXMesh* mesh = MakeQuad(device.Get());
    EXPECT_EQ(mesh->GetNumBytesPerVertex(), 24u);
    IDirect3DIndexBuffer9* indices = nullptr;
    ASSERT_EQ(mesh->GetIndexBuffer(&indices), D3D_OK);
    D3DINDEXBUFFER_DESC desc;
    indices->GetDesc(&desc);
    EXPECT_EQ(desc.Format, D3DFMT_INDEX16);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    indices->Release();
    IDirect3DDevice9* owner = nullptr;
    ASSERT_EQ(mesh->GetDevice(&owner), D3D_OK);
    EXPECT_EQ(owner, device.Get());
    owner->Release();
    mesh->Release();

    ID3DXMesh* big = nullptr;
    // 16-bit indices cannot address 70000 vertices, so the same size is accepted only with
    // D3DXMESH_32BIT.
    EXPECT_EQ(D3DXCreateMeshFVF(1, 70000, 0, D3DFVF_XYZ, device.Get(), &big), D3DERR_INVALIDCALL);
    ASSERT_EQ(D3DXCreateMeshFVF(1, 70000, D3DXMESH_32BIT, D3DFVF_XYZ, device.Get(), &big), D3D_OK);
    big->Release();
    EXPECT_EQ(D3DXCreateMeshFVF(0, 3, 0, D3DFVF_XYZ, device.Get(), &big), D3DERR_INVALIDCALL);
}

TEST(Mesh, CloneKeepsWhatBothFormatsHave) {
    TestDevice device;
    ID3DXMesh* mesh = MakeQuad(device.Get());
    ID3DXMesh* clone = nullptr;
    ASSERT_EQ(mesh->CloneMeshFVF(D3DXMESH_32BIT, D3DFVF_XYZ | D3DFVF_DIFFUSE, device.Get(), &clone), D3D_OK);
    EXPECT_EQ(clone->GetFVF(), DWORD(D3DFVF_XYZ | D3DFVF_DIFFUSE));
    EXPECT_EQ(clone->GetNumFaces(), 2u);
    float* v = nullptr;
    clone->LockVertexBuffer(D3DLOCK_READONLY, reinterpret_cast<void**>(&v));
    // The clone's stride is 16 bytes, or four floats, so v + 8 is vertex 2. Its position survives,
    // while the diffuse colour, which the source lacks, reads as zero.
    EXPECT_THAT(std::vector<float>(v + 8, v + 11), ElementsAre(1, 1, 0));
    EXPECT_EQ(reinterpret_cast<DWORD*>(v)[3], 0u);
    clone->UnlockVertexBuffer();
    // The source has 16-bit indices; the 32-bit clone must be read as DWORD, with the values
    // unchanged.
    DWORD* i = nullptr;
    clone->LockIndexBuffer(D3DLOCK_READONLY, reinterpret_cast<void**>(&i));
    EXPECT_THAT(std::vector<DWORD>(i, i + 6), ElementsAre(0, 1, 2, 0, 2, 3));
    clone->UnlockIndexBuffer();
    DWORD ranges = 0;
    clone->GetAttributeTable(nullptr, &ranges);
    EXPECT_EQ(ranges, 2u);
    clone->Release();
    mesh->Release();
}

TEST(Mesh, ComputeNormalsWeighsFacesByArea) {
    TestDevice device;
    // Vertex 0 is shared by a face of area 2 facing -z and a face of area 1/2 facing -y.
    ID3DXMesh* mesh =
        MakeMesh(device.Get(), {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 4, 3}, {0, 0});
    ASSERT_EQ(D3DXComputeNormals(mesh, nullptr), D3D_OK);
    float* v = nullptr;
    mesh->LockVertexBuffer(D3DLOCK_READONLY, reinterpret_cast<void**>(&v));
    // The unnormalized cross products are (0, 0, -4) and (0, -1, 0), twice the area in length.
    // Their sum (0, -1, -4) has length sqrt(17).
    float s = 1.0f / std::sqrt(17.0f);
    EXPECT_NEAR(v[3], 0, 1e-6);
    EXPECT_NEAR(v[4], -1 * s, 1e-6);
    EXPECT_NEAR(v[5], -4 * s, 1e-6);
    // Vertex 1 belongs to the first face alone, so it takes that face's direction.
    EXPECT_THAT(std::vector<float>(v + 6 + 3, v + 6 + 6), ElementsAre(0, 0, -1));
    mesh->UnlockVertexBuffer();

    ID3DXMesh* noNormals = nullptr;
    ASSERT_EQ(mesh->CloneMeshFVF(0, D3DFVF_XYZ, device.Get(), &noNormals), D3D_OK);
    EXPECT_EQ(D3DXComputeNormals(noNormals, nullptr), D3DERR_INVALIDCALL);
    noNormals->Release();
    mesh->Release();
}

TEST(Buffer, HoldsZeroedMemoryOfItsSize) {
    ID3DXBuffer* buffer = nullptr;
    ASSERT_EQ(D3DXCreateBuffer(64, &buffer), D3D_OK);
    EXPECT_EQ(buffer->GetBufferSize(), 64u);
    const unsigned char* bytes = static_cast<const unsigned char*>(buffer->GetBufferPointer());
    EXPECT_EQ(std::count(bytes, bytes + 64, 0), 64);
    EXPECT_EQ(buffer->Release(), 0u);
    // A null output pointer is refused.
    EXPECT_EQ(D3DXCreateBuffer(4, nullptr), D3DERR_INVALIDCALL);
}

}  // namespace
