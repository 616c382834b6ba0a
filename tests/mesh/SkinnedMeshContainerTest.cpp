/*
 * Exercises a mesh container on a device that records its calls: what the constructor keeps,
 * clones or converts, how a bone palette is sized, how bones are tied to frames, and what a draw
 * sends. Containers built through Make or MakeSkinned belong to the fixture, which frees them
 * after the test body. Tests that need bone matrices call LinkBones between construction and Draw.
 * The recorded calls are cleared just before Draw, so the calls compared are the draw's own.
 */
#include "SkinnedMeshContainer.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FixtureFiles.h"
#include "MeshFrame.h"
#include "PtrArray.h"
#include "TestDevice.h"
#include "TestMeshes.h"
#include "Texture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A mesh in this format has no normals, which makes the constructor work on a clone instead of the
// mesh it was given.
const DWORD kPlainFvf = D3DFVF_XYZ;
const DWORD kLitFvf = D3DFVF_XYZ | D3DFVF_NORMAL;

class SkinnedMeshContainerTest : public ::testing::Test {
protected:
    // The texture list is freed apart from its container, and first, because its pointer is read
    // from the container. The device is a member, so it is still alive while the containers go.
    void TearDown() override {
        for (SkinnedMeshContainer* container : made) {
            SkinnedMeshContainer::FreeTextureList(container->textures, 0);
            delete container;
        }
    }

    // A container in shared mode (no textures loaded) over the mesh, with two materials.
    SkinnedMeshContainer* Make(ID3DXMesh* mesh, ID3DXSkinInfo* skin = nullptr) {
        D3DXMESHDATA data{};
        data.Type = D3DXMESHTYPE_MESH;
        data.pMesh = mesh;
        // The powers 1 and 2 identify the materials in recorded SetMaterial calls: material i has
        // power i + 1.
        const D3DXMATERIAL materials[2] = {NamedMaterial(1, nullptr), NamedMaterial(2, nullptr)};
        // data and materials end with this function while the container lives on, so the tests
        // rely on it having taken what it needs from them.
        auto* container = new SkinnedMeshContainer("body", &data, materials, 2, skin, nullptr, device.Get(), 1, "");
        // From here TearDown deletes the container; a test must not.
        made.push_back(container);
        return container;
    }

    // A skinned container of two triangles whose vertices are each moved by `influences` bones.
    SkinnedMeshContainer* MakeSkinned(DWORD bones, DWORD influences) {
        ID3DXMesh* mesh = MakeTriangles(device.Get(), 2, kLitFvf, 2);
        // Six vertices are the two triangles' three corners each; the skin has to describe the
        // same vertices and format as the mesh.
        ID3DXSkinInfo* skin = MakeSkin(6, kLitFvf, bones, influences);
        SkinnedMeshContainer* container = Make(mesh, skin);
        // Gives up the creator's references, so that what the container uses afterwards lives by
        // its own.
        skin->Release();
        mesh->Release();
        return container;
    }

    TestDevice device;
    std::vector<SkinnedMeshContainer*> made;
};

// Release returns the count that is left, so undoing the AddRef at once yields the current count
// and leaves it unchanged.
ULONG References(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

TEST_F(SkinnedMeshContainerTest, MeshWithNormalsIsKeptWithItsOwnReference) {
    ID3DXMesh* mesh = MakeTriangles(device.Get(), 1, kLitFvf, 1);
    SkinnedMeshContainer* container = Make(mesh);
    EXPECT_EQ(container->mesh, mesh);
    // One reference from the creation in this test, one held by the container.
    EXPECT_EQ(References(mesh), 2u);
    mesh->Release();
}

TEST_F(SkinnedMeshContainerTest, MeshWithoutNormalsIsReplacedByCloneWithNormals) {
    ID3DXMesh* mesh = MakeTriangles(device.Get(), 1, kPlainFvf, 1);
    SkinnedMeshContainer* container = Make(mesh);
    ASSERT_NE(container->mesh, nullptr);
    EXPECT_NE(container->mesh, mesh);
    EXPECT_EQ(container->mesh->GetFVF(), kPlainFvf | D3DFVF_NORMAL);
    // Back to the test's own reference: the container does not hold on to the mesh it cloned.
    EXPECT_EQ(References(mesh), 1u);

    const float* vertex = nullptr;
    ASSERT_EQ(container->mesh->LockVertexBuffer(0, reinterpret_cast<void**>(const_cast<float**>(&vertex))), D3D_OK);
    // Floats 0 to 2 are the position and 3 to 5 the normal, so this is the normal's z. Its sign
    // depends on the winding, hence the absolute value.
    EXPECT_FLOAT_EQ(std::fabs(vertex[5]), 1.0f);  // the triangle lies in a z plane
    container->mesh->UnlockVertexBuffer();
    mesh->Release();
}

TEST_F(SkinnedMeshContainerTest, SkinIsConvertedFromTheCloneWithNormals) {
    ID3DXMesh* mesh = MakeTriangles(device.Get(), 2, kPlainFvf, 2);
    // Mesh and skin both start without normals, so this one constructor call has to clone and then
    // convert.
    ID3DXSkinInfo* skin = MakeSkin(6, kPlainFvf, 2, 2);
    SkinnedMeshContainer* container = Make(mesh, skin);
    ASSERT_NE(container->mesh, nullptr);
    // A bone combination table exists only after a conversion, as the test of a skin without bones
    // shows.
    ASSERT_NE(container->boneCombinations, nullptr);
    EXPECT_NE(container->mesh, mesh);
    EXPECT_TRUE(container->mesh->GetFVF() & D3DFVF_NORMAL);
    EXPECT_EQ(References(mesh), 1u);
    EXPECT_EQ(References(container->mesh), 1u);  // the container's one reference to the converted mesh
    skin->Release();
    mesh->Release();
}

TEST_F(SkinnedMeshContainerTest, MaterialsTakeAmbientFromDiffuse) {
    ID3DXMesh* mesh = MakeTriangles(device.Get(), 1, kLitFvf, 1);
    D3DXMESHDATA data{};
    data.pMesh = mesh;
    // The helper's ambient (0, 0, 0, 1) differs from its diffuse (1, 0.5, 0.25, 1), so equality
    // below can only come from the copy.
    D3DXMATERIAL material = NamedMaterial(7, nullptr);
    material.MatD3D.Specular = {0.1f, 0.2f, 0.3f, 1.0f};
    material.MatD3D.Emissive = {0.4f, 0.5f, 0.6f, 1.0f};
    // A local container with a null name, which must come out as an empty string. It is not in
    // made, so the test frees its texture list itself.
    SkinnedMeshContainer container(nullptr, &data, &material, 1, nullptr, nullptr, device.Get(), 1, "");

    ASSERT_EQ(container.materialCount, 1u);
    const D3DMATERIAL9& stored = container.materials[0];
    EXPECT_EQ(std::memcmp(&stored.Ambient, &material.MatD3D.Diffuse, sizeof stored.Ambient), 0);
    EXPECT_EQ(std::memcmp(&stored.Specular, &material.MatD3D.Specular, sizeof stored.Specular), 0);
    EXPECT_EQ(std::memcmp(&stored.Emissive, &material.MatD3D.Emissive, sizeof stored.Emissive), 0);
    EXPECT_EQ(stored.Power, 7.0f);
    EXPECT_STREQ(container.Name, "");
    ASSERT_NE(container.textures, nullptr);
    // The list has an entry for each material even when no texture is loaded; the entry is then
    // null.
    EXPECT_EQ(container.textures->count, 1u);
    EXPECT_EQ(container.textures->Get(0), nullptr);
    SkinnedMeshContainer::FreeTextureList(container.textures, 0);
    mesh->Release();
}

TEST_F(SkinnedMeshContainerTest, PaletteSizeFollowsTheDeviceBlendMatrices) {
    struct Case {
        uint32_t maxBlendIndex, influences, bones, palette;
        uint8_t software;
    };
    // Without software the palette is the smaller of the bone count and half of maxBlendIndex + 1,
    // in whole numbers: 8 / 2 = 4 against 40 bones, 256 / 2 = 128 against 30, and 1 / 2 = 0 in the
    // last case.
    const Case cases[] = {
        {7, 3, 40, 4, 0},     // 8 matrices blend 3 influences: half of them
        {255, 4, 30, 30, 0},  // fewer bones than half the palette
        {0, 4, 300, 256, 1},  // one matrix cannot blend 4: software, at most 256
        {0, 1, 10, 0, 0},     // one matrix suffices for single influences
    };
    for (const Case& c : cases) {
        // Starts as neither 0 nor 1, so that the check below also proves the flag was written.
        uint8_t software = 9;
        EXPECT_EQ(SkinnedMeshContainer::PaletteSize(c.maxBlendIndex, c.influences, c.bones, &software), c.palette)
            << c.maxBlendIndex << " " << c.influences << " " << c.bones;
        EXPECT_EQ(software, c.software);
    }
}

TEST_F(SkinnedMeshContainerTest, SkinIsConvertedWithPaletteFromDeviceCaps) {
    SkinnedMeshContainer* container = MakeSkinned(30, 4);
    ASSERT_NE(container->skinInfo, nullptr);
    EXPECT_EQ(container->boneCount, 30u);
    EXPECT_EQ(container->paletteSize, 30u);  // 256 blend matrices: min(128, 30)
    EXPECT_EQ(container->softwareSkinning, 0);
    // MakeSkin lets the first four bones move each vertex, so four is the count found in the skin.
    EXPECT_EQ(container->maxInfluences, 4u);
    EXPECT_NE(container->boneCombinations, nullptr);
    EXPECT_GE(container->boneCombinationCount, 1u);
    // Bone 5's offset is a translation by (5, 0, 0), and D3DX keeps the x of a translation in _41.
    EXPECT_FLOAT_EQ(container->boneOffsets[5]._41, 5.0f);
    // The matrix pointers stay null until LinkBones.
    for (uint32_t i = 0; i < 30; ++i) EXPECT_EQ(container->boneMatrices[i], nullptr);
}

TEST_F(SkinnedMeshContainerTest, UnskinnedContainerHasNoBones) {
    ID3DXMesh* mesh = MakeTriangles(device.Get(), 1, kLitFvf, 1);
    SkinnedMeshContainer* container = Make(mesh);
    EXPECT_EQ(container->skinInfo, nullptr);
    EXPECT_EQ(container->boneMatrices, nullptr);
    EXPECT_EQ(container->boneOffsets, nullptr);
    mesh->Release();
}

TEST_F(SkinnedMeshContainerTest, LinkBonesPointsAtNamedFramesOrTheRoot) {
    // The bones are named b0, b1 and b2, but the hierarchy below has a frame only for b1; the
    // other two fall back to the root's matrix.
    SkinnedMeshContainer* container = MakeSkinned(3, 1);
    MeshFrame root("root");
    MeshFrame* b1 = new MeshFrame("b1");
    root.pFrameFirstChild = b1;
    container->LinkBones(&root);
    EXPECT_EQ(container->boneMatrices[0], &root.combinedMatrix);  // no frame "b0"
    EXPECT_EQ(container->boneMatrices[1], &b1->combinedMatrix);
    EXPECT_EQ(container->boneMatrices[2], &root.combinedMatrix);
    // The container still points into b1 and root, so it must not be drawn after this.
    delete b1;
}

TEST_F(SkinnedMeshContainerTest, VertexBlendMatchesTheInfluences) {
    struct Case {
        DWORD influences;
        std::vector<std::string> states;
    };
    // State 151 is D3DRS_VERTEXBLEND and 167 D3DRS_INDEXEDVERTEXBLENDENABLE. The last weight is
    // implied by the others, so n influences ask for n - 1 weights: 2 give 1 and 4 give 3, while a
    // single one takes D3DVBF_0WEIGHTS, which is 256. Both states are back at 0 after the draw.
    const Case cases[] = {
        {1, {"SetRenderState(151, 256)", "SetRenderState(167, 1)", "SetRenderState(167, 0)", "SetRenderState(151, 0)"}},
        {2, {"SetRenderState(151, 1)", "SetRenderState(167, 1)", "SetRenderState(167, 0)", "SetRenderState(151, 0)"}},
        {4, {"SetRenderState(151, 3)", "SetRenderState(167, 1)", "SetRenderState(167, 0)", "SetRenderState(151, 0)"}},
    };
    for (const Case& c : cases) {
        // Four bones are enough for the largest case, where four of them move each vertex.
        SkinnedMeshContainer* container = MakeSkinned(4, c.influences);
        ASSERT_EQ(container->maxInfluences, c.influences);
        MeshFrame root("root");
        container->LinkBones(&root);
        device.ClearCalls();
        container->Draw();
        EXPECT_EQ(device.Texts("SetRenderState"), c.states) << c.influences;
        EXPECT_THAT(device.Texts("SetSoftwareVertexProcessing"), IsEmpty());
    }
}

// A skin that is not converted (here one without bones, which D3DX hands over for every plain
// mesh of a file) leaves the mesh as loaded, drawn like an unskinned one.
TEST_F(SkinnedMeshContainerTest, SkinWithoutConversionIsDrawnAsLoaded) {
    // With no bones the palette is min(128, 0) = 0, and the mesh is not converted.
    SkinnedMeshContainer* container = MakeSkinned(0, 1);
    EXPECT_EQ(container->paletteSize, 0u);
    EXPECT_EQ(container->boneCombinations, nullptr);
    EXPECT_EQ(container->boneCombinationCount, 0u);
    MeshFrame root("root");
    container->LinkBones(&root);
    device.ClearCalls();
    container->Draw();
    EXPECT_THAT(device.Texts("SetRenderState"), IsEmpty());
    EXPECT_THAT(device.Texts("SetTransform"), IsEmpty());
    // Two materials, each with its own subset of one face.
    EXPECT_EQ(device.Texts("SetMaterial").size(), 2u);
    EXPECT_EQ(device.Texts("DrawIndexedPrimitive").size(), 2u);
}

TEST_F(SkinnedMeshContainerTest, NoInfluencesBlendNothing) {
    SkinnedMeshContainer* container = MakeSkinned(4, 1);
    // Set by hand after the conversion, since MakeSkinned divides the weights by the influences
    // and cannot make a skin with 0.
    container->maxInfluences = 0;
    device.ClearCalls();
    container->Draw();
    // The call that sets state 167 to 1 is missing; the resets after the draw are sent all the
    // same.
    EXPECT_THAT(device.Texts("SetRenderState"),
                ElementsAre("SetRenderState(151, 0)", "SetRenderState(167, 0)", "SetRenderState(151, 0)"));
}

TEST_F(SkinnedMeshContainerTest, SoftwareSkinningIsOnOnlyForItsOwnDraw) {
    SkinnedMeshContainer* container = MakeSkinned(2, 2);
    MeshFrame root("root");
    container->LinkBones(&root);
    // This device's caps give hardware skinning, so the flag is forced.
    container->softwareSkinning = 1;
    device.ClearCalls();
    container->Draw();
    const std::vector<std::string> texts = device.Texts();
    // With two calls or more, the first and the last are different ones.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front(), "SetSoftwareVertexProcessing(1)");
    EXPECT_EQ(texts.back(), "SetSoftwareVertexProcessing(0)");
}

TEST_F(SkinnedMeshContainerTest, PaletteEntriesWithoutBoneSendNoMatrix) {
    SkinnedMeshContainer* container = MakeSkinned(2, 2);
    MeshFrame root("root");
    D3DXMatrixTranslation(&root.combinedMatrix, 0.0f, 3.0f, 0.0f);
    container->LinkBones(&root);

    // One combination naming bones 1 and 0, leaving entry 2 empty and naming in entry 3 a bone
    // the skin does not have.
    ID3DXBuffer* table = nullptr;
    // Room for one combination and, right behind it, its four bone ids, so that a single buffer
    // holds both.
    ASSERT_EQ(D3DXCreateBuffer(sizeof(D3DXBONECOMBINATION) + 4 * sizeof(DWORD), &table), D3D_OK);
    auto* combination = static_cast<D3DXBONECOMBINATION*>(table->GetBufferPointer());
    *combination = {};
    combination->AttribId = 1;
    combination->BoneId = reinterpret_cast<DWORD*>(combination + 1);
    // 0xFFFFFFFF marks an unused entry; 2 is the first index past the two bones.
    const DWORD bones[4] = {1, 0, 0xFFFFFFFF, 2};
    std::memcpy(combination->BoneId, bones, sizeof bones);
    // The container's old table is released and the new one handed over with the test's only
    // reference, which is why table is not released here.
    container->boneCombinations->Release();
    container->boneCombinations = table;
    container->boneCombinationCount = 1;
    // Has to equal the number of ids in BoneId.
    container->paletteSize = 4;

    device.ClearCalls();
    container->Draw();
    const std::vector<DeviceCall>& calls = device.Calls();
    std::vector<double> entries;
    D3DMATRIX first{};
    for (const DeviceCall& call : calls) {
        if (call.method != "SetTransform") continue;
        // Keeps the matrix of the first SetTransform only, which is palette entry 0 and so bone 1.
        if (entries.empty()) first = call.Data<D3DMATRIX>();
        entries.push_back(call.args[0]);
    }
    // 256 is D3DTS_WORLDMATRIX(0), so entries 0 and 1 were sent and entries 2 and 3 were skipped.
    EXPECT_THAT(entries, ElementsAre(256.0, 257.0));
    // Offset (1, 0, 0) followed by the root's (0, 3, 0) gives (1, 3, 0). Had the entry number been
    // taken for the bone, _41 would be bone 0's 0.
    EXPECT_FLOAT_EQ(first._41, 1.0f);  // bone 1's offset, then the frame's translation
    EXPECT_FLOAT_EQ(first._42, 3.0f);
    EXPECT_EQ(device.Texts("SetMaterial").size(), 1u);
    const D3DMATERIAL9 material = [&] {
        for (const DeviceCall& call : calls)
            if (call.method == "SetMaterial") return call.Data<D3DMATERIAL9>();
        // If no material was set, the zeroed power fails the check below.
        return D3DMATERIAL9{};
    }();
    EXPECT_EQ(material.Power, 2.0f);  // AttribId 1
}

TEST_F(SkinnedMeshContainerTest, SkinnedDrawTakesMaterialAndTextureFromTheAttributeAndDrawsTheCombination) {
    SkinnedMeshContainer* container = MakeSkinned(2, 2);
    MeshFrame root("root");
    container->LinkBones(&root);
    ASSERT_EQ(container->boneCombinationCount, 2u);  // one combination per attribute, faces 0 and 1

    // The two combinations in reverse attribute order: 0 draws attribute 1, 1 draws attribute 0.
    auto* combinations = static_cast<D3DXBONECOMBINATION*>(container->boneCombinations->GetBufferPointer());
    ASSERT_EQ(combinations[0].AttribId, 0u);
    // Only the attribute ids are swapped, not the mesh's subsets. A draw that used AttribId as the
    // subset number would start at index 3 instead of 0.
    combinations[0].AttribId = 1;
    combinations[1].AttribId = 0;
    const std::string image = WriteFixture("mesh_fixtures/container/one.tga", TgaImage(2, 2, 0, 0, 255, 255));
    // Both load the same image; they are told apart by their texture pointers alone.
    Texture zero(device.Get()), one(device.Get());
    zero.Load(image.c_str(), 0, 0, 0, 0, 0);
    one.Load(image.c_str(), 0, 0, 0, 0, 0);
    ASSERT_NE(zero.GetTexture(), nullptr);
    ASSERT_NE(one.GetTexture(), nullptr);
    container->textures->Set(0, &zero);
    container->textures->Set(1, &one);

    device.ClearCalls();
    container->Draw();
    std::vector<std::string> order;
    for (const DeviceCall& call : device.Calls()) {
        if (call.method == "SetMaterial")
            order.push_back("material " + std::to_string(int(call.Data<D3DMATERIAL9>().Power)));
        // Argument 1 of SetTexture is the texture, after the stage.
        if (call.method == "SetTexture")
            order.push_back(call.Pointer(1) == one.GetTexture()    ? "texture one"
                            : call.Pointer(1) == zero.GetTexture() ? "texture zero"
                                                                   : "other texture");
        // Argument 4 of DrawIndexedPrimitive is the start index.
        if (call.method == "DrawIndexedPrimitive") order.push_back("start index " + std::to_string(int(call.args[4])));
    }
    // Materials 0 and 1 have the powers 1 and 2; the subsets are the combinations 0 (indices from 0)
    // and 1 (indices from 3).
    EXPECT_THAT(order, ElementsAre("material 2", "texture one", "start index 0", "material 1", "texture zero",
                                   "start index 3"));
}

TEST_F(SkinnedMeshContainerTest, PlainDrawSetsEachMaterialUnderTheCurrentWorld) {
    ID3DXMesh* mesh = MakeTriangles(device.Get(), 2, kLitFvf, 2);
    SkinnedMeshContainer* container = Make(mesh);
    Texture texture(device.Get());
    // Only material 1 gets a texture object, and that one has loaded nothing.
    container->textures->Set(1, &texture);
    device.ClearCalls();
    container->Draw();

    std::vector<std::string> order;
    for (const DeviceCall& call : device.Calls())
        if (call.method == "SetMaterial" || call.method == "SetTexture" || call.method == "SetTransform" ||
            call.method == "DrawIndexedPrimitive")
            order.push_back(call.method);
    // SetTransform is collected although none is expected: its absence shows that the draw leaves
    // the world matrix alone. Material 0 has a null list entry and so causes no SetTexture.
    EXPECT_THAT(
        order, ElementsAre("SetMaterial", "DrawIndexedPrimitive", "SetMaterial", "SetTexture", "DrawIndexedPrimitive"));
    mesh->Release();
}

}  // namespace
