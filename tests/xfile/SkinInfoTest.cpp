/*
 * Checks how skin data is stored and how a mesh is converted for indexed palette blending. Strip
 * supplies a mesh and skin whose faces each touch two bones, and Converted runs the conversion and
 * holds its outputs. The palette size passed to the conversion decides how faces group into bone
 * combinations, and the tests then follow that grouping through the remaps, adjacency, vertex
 * bytes and draw calls.
 */
#include <d3dx9.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "TestDevice.h"
#include "TestMesh.h"

namespace {

using testing::ElementsAre;

// Stands both for an edge without a neighbour in adjacency and for an unused entry in a bone
// palette.
constexpr DWORD kNone = 0xFFFFFFFFu;

// A strip of four faces over six vertices; vertices 0-1 follow bone 0, 2-3 bone 1, 4-5 bone 2.
struct Strip {
    // The attributes must hold one entry per face, in sorted order, because MakeMesh builds its
    // table from runs of equal values.
    explicit Strip(IDirect3DDevice9* device, std::vector<DWORD> attributes = {0, 0, 0, 0}) {
        mesh = MakeMesh(device, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}},
                        {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}, attributes);
        D3DXCreateSkinInfoFVF(6, mesh->GetFVF(), 3, &skin);
        for (DWORD b = 0; b < 3; ++b) {
            DWORD vertices[2] = {2 * b, 2 * b + 1};
            float weights[2] = {1, 1};
            skin->SetBoneInfluence(b, 2, vertices, weights);
        }
    }
    ~Strip() {
        skin->Release();
        mesh->Release();
    }
    ID3DXMesh* mesh = nullptr;
    ID3DXSkinInfo* skin = nullptr;
};

// Owns the outputs of one successful conversion. A second success on the same object would
// overwrite the pointers without releasing them. The two arrays have room for four faces at most,
// three neighbours and one remap entry each.
struct Converted {
    ~Converted() {
        if (mesh) mesh->Release();
        if (table) table->Release();
        if (remap) remap->Release();
    }
    const D3DXBONECOMBINATION& Combination(DWORD i) const {
        return static_cast<const D3DXBONECOMBINATION*>(table->GetBufferPointer())[i];
    }
    // The palette argument must be the size given to Run, since it sets how many BoneId entries
    // are read.
    std::vector<DWORD> Bones(DWORD i, DWORD palette) const {
        return std::vector<DWORD>(Combination(i).BoneId, Combination(i).BoneId + palette);
    }
    HRESULT Run(ID3DXSkinInfo* skin, ID3DXMesh* source, DWORD palette) {
        // No input adjacency is given, so the adjacency checked later comes from the conversion
        // itself.
        return skin->ConvertToIndexedBlendedMesh(source, 0, palette, nullptr, adjacency, faceRemap, &remap, &influences,
                                                 &count, &table, &mesh);
    }
    ID3DXMesh* mesh = nullptr;
    ID3DXBuffer* table = nullptr;
    ID3DXBuffer* remap = nullptr;
    DWORD influences = 0;
    DWORD count = 0;
    DWORD adjacency[12];
    DWORD faceRemap[4];
};

TEST(SkinInfo, KeepsBonesNamesOffsetsAndInfluences) {
    ID3DXSkinInfo* skin = nullptr;
    ASSERT_EQ(D3DXCreateSkinInfoFVF(4, D3DFVF_XYZ, 2, &skin), D3D_OK);
    EXPECT_EQ(skin->GetNumBones(), 2u);
    EXPECT_EQ(skin->GetBoneName(0), nullptr);
    skin->SetBoneName(1, "Arm");
    EXPECT_STREQ(skin->GetBoneName(1), "Arm");
    D3DXMATRIX offset;
    D3DXMatrixTranslation(&offset, 1, 2, 3);
    skin->SetBoneOffsetMatrix(0, &offset);
    EXPECT_FLOAT_EQ(skin->GetBoneOffsetMatrix(0)->_42, 2.0f);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    EXPECT_EQ(*skin->GetBoneOffsetMatrix(1), identity);
    DWORD vertices[2] = {0, 3};
    float weights[2] = {0.5f, 1.0f};
    // Bone 0 acts on vertices 0 and 3, and bone 1 on vertex 0 alone, because its count of 1 reads
    // just the first entry. Vertex 0 therefore has the maximum of two influences.
    ASSERT_EQ(skin->SetBoneInfluence(0, 2, vertices, weights), D3D_OK);
    ASSERT_EQ(skin->SetBoneInfluence(1, 1, vertices, weights), D3D_OK);
    DWORD most = 0;
    skin->GetMaxVertexInfluences(&most);
    EXPECT_EQ(most, 2u);
    DWORD outVertices[2];
    float outWeights[2];
    ASSERT_EQ(skin->GetBoneInfluence(0, outVertices, outWeights), D3D_OK);
    EXPECT_THAT(outVertices, ElementsAre(0, 3));
    // With four vertices the last valid index is 3. Bone 2 is likewise one past the end of two
    // bones.
    DWORD beyond = 4;
    EXPECT_EQ(skin->SetBoneInfluence(1, 1, &beyond, weights), D3DERR_INVALIDCALL);
    EXPECT_EQ(skin->SetBoneName(2, "x"), D3DERR_INVALIDCALL);
    skin->Release();
}

TEST(SkinInfo, CountsTheBonesOfTheBusiestFace) {
    TestDevice device;
    Strip strip(device.Get());
    IDirect3DIndexBuffer9* indices = nullptr;
    strip.mesh->GetIndexBuffer(&indices);
    DWORD most = 0;
    ASSERT_EQ(strip.skin->GetMaxFaceInfluences(indices, 4, &most), D3D_OK);
    EXPECT_EQ(most, 2u);
    // Vertex 2 now follows bone 2 as well as bone 1, so face 0 (vertices 0, 1, 2) needs bones 0, 1
    // and 2.
    DWORD vertex = 2;
    float weight = 0.5f;
    strip.skin->SetBoneInfluence(2, 1, &vertex, &weight);
    ASSERT_EQ(strip.skin->GetMaxFaceInfluences(indices, 4, &most), D3D_OK);
    EXPECT_EQ(most, 3u);
    indices->Release();
}

TEST(IndexedBlend, SplitsFacesIntoCombinationsThatFitThePalette) {
    TestDevice device;
    Strip strip(device.Get());
    Converted out;
    // Faces 0 and 1 need bones {0, 1}, faces 2 and 3 need {1, 2}. Two slots cannot hold all three
    // bones, so the strip splits in the middle.
    ASSERT_EQ(out.Run(strip.skin, strip.mesh, 2), D3D_OK);
    EXPECT_EQ(out.influences, 1u);
    ASSERT_EQ(out.count, 2u);
    EXPECT_THAT(out.Bones(0, 2), ElementsAre(0, 1));
    EXPECT_THAT(out.Bones(1, 2), ElementsAre(1, 2));
    EXPECT_EQ(out.Combination(1).FaceStart, 2u);
    EXPECT_EQ(out.Combination(1).FaceCount, 2u);
    // Vertices 2 and 3 are in both combinations.
    EXPECT_EQ(out.mesh->GetNumVertices(), 8u);
    EXPECT_EQ(out.Combination(1).VertexStart, 4u);
    EXPECT_EQ(out.Combination(1).VertexCount, 4u);
    const DWORD* remap = static_cast<const DWORD*>(out.remap->GetBufferPointer());
    // Indexed by new vertex, giving the old one: new 4 and 5 repeat old 2 and 3, and new 6 and 7
    // are old 4 and 5.
    EXPECT_THAT(std::vector<DWORD>(remap, remap + 8), ElementsAre(0, 1, 2, 3, 2, 3, 4, 5));
    EXPECT_THAT(out.faceRemap, ElementsAre(0, 1, 2, 3));
    // Faces 1 and 2 no longer share vertices after the split, yet they remain neighbours: entry 4
    // (face 1, edge 1) is 2 and entry 6 (face 2, edge 0) is 1.
    EXPECT_THAT(out.adjacency, ElementsAre(kNone, 1, kNone, kNone, 2, 0, 1, 3, kNone, kNone, kNone, 2));
    // One influence: XYZB1 whose only beta holds the palette indices.
    EXPECT_EQ(out.mesh->GetFVF(), DWORD(D3DFVF_XYZB1 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_NORMAL));
    unsigned char* v = nullptr;
    out.mesh->LockVertexBuffer(D3DLOCK_READONLY, reinterpret_cast<void**>(&v));
    // New vertex 4 is old vertex 2 in the second combination: bone 1 sits in slot 0 there.
    EXPECT_EQ(v[4 * 28 + 12], 0);
    // The stride is 28 bytes: position 12, palette indices 4, normal 12. New vertex 6 is old
    // vertex 4, whose bone 2 sits in slot 1.
    EXPECT_EQ(v[6 * 28 + 12], 1);
    float x;
    std::memcpy(&x, v + 6 * 28, 4);
    EXPECT_EQ(x, 2.0f);
    out.mesh->UnlockVertexBuffer();
    // Each combination is one subset of the new mesh.
    device.ClearCalls();
    out.mesh->DrawSubset(1);
    // The range starts at vertex 4 with four vertices; FaceStart 2 gives start index 2 * 3 = 6,
    // and two triangles follow.
    EXPECT_THAT(device.Texts("DrawIndexedPrimitive"), ElementsAre("DrawIndexedPrimitive(4, 0, 4, 4, 6, 2)"));
}

TEST(IndexedBlend, MarksUnusedPaletteEntriesAndSeparatesMaterials) {
    TestDevice device;
    Strip strip(device.Get(), {0, 0, 1, 1});
    Converted out;
    // Four slots would hold all three bones, so here the change of material alone causes the
    // split.
    ASSERT_EQ(out.Run(strip.skin, strip.mesh, 4), D3D_OK);
    ASSERT_EQ(out.count, 2u);
    EXPECT_EQ(out.Combination(0).AttribId, 0u);
    EXPECT_EQ(out.Combination(1).AttribId, 1u);
    EXPECT_THAT(out.Bones(0, 4), ElementsAre(0, 1, kNone, kNone));
    EXPECT_THAT(out.Bones(1, 4), ElementsAre(1, 2, kNone, kNone));
}

TEST(IndexedBlend, KeepsTheFourStrongestInfluencesAddingUpToOne) {
    TestDevice device;
    ID3DXMesh* mesh = MakeMesh(device.Get(), {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2}, {0});
    ID3DXSkinInfo* skin = nullptr;
    D3DXCreateSkinInfoFVF(3, mesh->GetFVF(), 5, &skin);
    const float weights[5] = {0.1f, 0.4f, 0.2f, 0.2f, 0.1f};
    for (DWORD b = 0; b < 5; ++b) {
        DWORD vertex = 0;
        // All five bones act on vertex 0; vertices 1 and 2 get no influence.
        skin->SetBoneInfluence(b, 1, &vertex, &weights[b]);
    }
    Converted out;
    ASSERT_EQ(out.Run(skin, mesh, 8), D3D_OK);
    EXPECT_EQ(out.influences, 4u);
    EXPECT_EQ(mesh->GetNumVertices(), 3u);
    // Of the four betas the last holds the index bytes, leaving three stored weights; the fourth
    // weight is implied as one minus their sum. The stride is 12 + 12 + 4 + 12 = 40 bytes.
    EXPECT_EQ(out.mesh->GetFVF(), DWORD(D3DFVF_XYZB4 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_NORMAL));
    // The palette lists bones by number, whereas a vertex lists its influences by falling weight.
    // Bone 4 ties with bone 0 at 0.1 and loses.
    EXPECT_THAT(out.Bones(0, 8), ElementsAre(0, 1, 2, 3, kNone, kNone, kNone, kNone));
    unsigned char* v = nullptr;
    out.mesh->LockVertexBuffer(D3DLOCK_READONLY, reinterpret_cast<void**>(&v));
    float stored[3];
    std::memcpy(stored, v + 12, 12);
    // The kept weights 0.4, 0.2, 0.2 and 0.1 add up to 0.9, so each is divided by that.
    EXPECT_NEAR(stored[0], 0.4f / 0.9f, 1e-6);
    EXPECT_NEAR(stored[1], 0.2f / 0.9f, 1e-6);
    EXPECT_NEAR(stored[2], 0.2f / 0.9f, 1e-6);
    // Palette slots of bones 1, 2, 3, 0 (the second 0.1 is dropped).
    EXPECT_THAT(std::vector<int>(v + 24, v + 28), ElementsAre(1, 2, 3, 0));
    // A vertex without influence puts its whole weight on slot 0.
    std::memcpy(stored, v + 40 + 12, 12);
    // Three zero weights leave the implied fourth at one.
    EXPECT_THAT(stored, ElementsAre(0, 0, 0));
    out.mesh->UnlockVertexBuffer();
    skin->Release();
    mesh->Release();
}

TEST(IndexedBlend, RefusesAPaletteTooSmallForOneFace) {
    TestDevice device;
    Strip strip(device.Get());
    Converted out;
    // Every face of the strip needs two bones, so one slot cannot serve even a single face. The
    // mesh output stays null after the failure.
    EXPECT_EQ(out.Run(strip.skin, strip.mesh, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(out.mesh, nullptr);
    EXPECT_EQ(out.Run(strip.skin, strip.mesh, 0), D3DERR_INVALIDCALL);
}

}  // namespace
