#include "MeshFrame.h"

#include <algorithm>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimatedMesh.h"
#include "FixtureFiles.h"
#include "MeshFixtures.h"
#include "MotionSegments.h"
#include "PtrArray.h"
#include "SkinnedMeshContainer.h"
#include "TestDevice.h"

using ::testing::ElementsAre;

namespace {

D3DXMATRIX Translation(float x, float y, float z) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

// R { A { A1 } B }, linked, with local translations R (1, 0, 0), A (0, 1, 0), A1 (0, 0, 1), B (0, 3, 0).
class MeshFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = new MeshFrame("A");
        a1 = new MeshFrame("A1");
        b = new MeshFrame("B");
        root.pFrameFirstChild = a;
        a->pFrameSibling = b;
        a->pFrameFirstChild = a1;
        root.TransformationMatrix = Translation(1, 0, 0);
        a->TransformationMatrix = Translation(0, 1, 0);
        a1->TransformationMatrix = Translation(0, 0, 1);
        b->TransformationMatrix = Translation(0, 3, 0);
        root.LinkFrames(&root);
    }

    MeshFrame root{"R"};
    MeshFrame* a = nullptr;
    MeshFrame* a1 = nullptr;
    MeshFrame* b = nullptr;
};

TEST_F(MeshFrameTest, LinkingCopiesTheLoadersLinks) {
    EXPECT_EQ(root.linkedChild, a);
    EXPECT_EQ(a->linkedSibling, b);
    EXPECT_EQ(a->linkedChild, a1);
    EXPECT_EQ(b->linkedChild, nullptr);
    EXPECT_EQ(root.Find("A1"), a1);
    EXPECT_EQ(root.Find("C"), nullptr);
}

TEST_F(MeshFrameTest, CombinedMatricesChainParentsAndShareThemWithSiblings) {
    const D3DXMATRIX world = Translation(0, 0, 10);
    root.UpdateMatrices(&world);
    EXPECT_EQ(root.combinedMatrix, Translation(1, 0, 10));
    EXPECT_EQ(a->combinedMatrix, Translation(1, 1, 10));
    EXPECT_EQ(a1->combinedMatrix, Translation(1, 1, 11));
    EXPECT_EQ(b->combinedMatrix, Translation(1, 3, 10));

    root.UpdateMatrices(nullptr);
    EXPECT_EQ(root.combinedMatrix, root.TransformationMatrix);
    EXPECT_EQ(b->combinedMatrix, Translation(1, 3, 0));
}

class MeshTreeTest : public ::testing::Test {
protected:
    // Draws the mesh once under the world matrix; the powers of the materials set, in order.
    std::vector<float> DrawnPowers(const D3DXMATRIX& world) {
        device.ClearCalls();
        mesh.Draw(&world, 1);
        std::vector<float> powers;
        for (const DeviceCall& call : device.Calls())
            if (call.method == "SetMaterial") powers.push_back(call.Data<D3DMATERIAL9>().Power);
        return powers;
    }

    TestDevice device;
    AnimatedMesh mesh{device.Get()};
};

TEST_F(MeshTreeTest, TreeIsDrawnSiblingsFirstUnderTheWorldAlone) {
    ASSERT_EQ(mesh.Load(WriteFixture("mesh_fixtures/tree/tree.x", TreeModel()), nullptr, nullptr), 0);
    const D3DXMATRIX world = Translation(0, 0, 5);
    // File order R 1, A 2, A1 3, B 4, B1 5; tree order R, A, B, B1, A1.
    EXPECT_THAT(DrawnPowers(world), ElementsAre(1.0f, 2.0f, 4.0f, 5.0f, 3.0f));
    // The frame matrices do not reach unskinned containers: only the world matrix is set.
    EXPECT_EQ(std::count_if(device.Calls().begin(), device.Calls().end(),
                            [](const DeviceCall& call) { return call.method == "SetTransform"; }),
              1);
    EXPECT_EQ(D3DXMATRIX(device.Calls()[0].Data<D3DMATRIX>()), world);

    // The container list holds the texture lists in the order the loader asked for them.
    PtrArray* list = *mesh.containerListSlot;
    ASSERT_EQ(list->count, 5u);
    const MeshFrame* a = mesh.rootFrame->Find("A");
    const MeshFrame* b1 = mesh.rootFrame->Find("B1");
    EXPECT_EQ(list->Get(0), mesh.rootFrame->linkedContainer->textures);
    EXPECT_EQ(list->Get(1), a->linkedContainer->textures);
    EXPECT_EQ(list->Get(4), b1->linkedContainer->textures);
}

// Far more siblings than the stack has room for nested calls, in any build.
TEST_F(MeshTreeTest, LongSiblingChainIsLinkedDrawnAndFreedInTreeOrder) {
    const int kFrames = 600000;
    ASSERT_EQ(mesh.Load(WriteFixture("mesh_fixtures/tree/chain.x", LongChainModel(kFrames)), nullptr, nullptr), 0);
    const MeshFrame* tip = mesh.rootFrame->Find("Tip");
    ASSERT_NE(tip, nullptr);
    int siblings = 0;
    for (const MeshFrame* frame = mesh.rootFrame->linkedChild; frame; frame = frame->linkedSibling) ++siblings;
    EXPECT_EQ(siblings, kFrames);

    // The chain, then the frames below its frames from its last frame back to its first.
    EXPECT_THAT(DrawnPowers(Translation(0, 0, 5)), ElementsAre(2.0f, 3.0f, 1.0f));
    EXPECT_EQ(tip->combinedMatrix, Translation(0, 2, 5));
    // The walks leave the chain as it was.
    EXPECT_EQ(mesh.rootFrame->linkedChild->Name, std::string("First"));
    mesh.Release();
    EXPECT_EQ(mesh.rootFrame, nullptr);
}

TEST_F(MeshTreeTest, EveryContainerOfAFrameIsDrawnOnce) {
    ASSERT_EQ(mesh.Load(WriteFixture("mesh_fixtures/tree/pair.x", PairModel()), nullptr, nullptr), 0);
    EXPECT_THAT(DrawnPowers(Translation(0, 0, 5)), ::testing::UnorderedElementsAre(1.0f, 2.0f));
    EXPECT_EQ((*mesh.containerListSlot)->count, 2u);
}

TEST_F(MeshTreeTest, UnskinnedContainerAfterASkinnedOneIsDrawnUnderItsPaletteMatrixZero) {
    MotionSegments segments;
    segments.Init(1, 0.5);
    segments.SetSegment(0, 0, 2, 0);
    const std::string path = WriteFixture("mesh_fixtures/tree/skinned_plain.x", SkinnedThenPlainModel());
    ASSERT_EQ(mesh.Load(path, nullptr, &segments), 0);
    const D3DXMATRIX world = Translation(0, 0, 5);
    mesh.Draw(&world, 1);  // time 0, then on to 0.5
    device.ClearCalls();
    mesh.Draw(&world, 1);  // the bone has moved half a unit along x

    // The last transform sent before the plain mesh's material: palette entry 0 of the skin.
    const DeviceCall* last = nullptr;
    const DeviceCall* plain = nullptr;
    for (const DeviceCall& call : device.Calls()) {
        if (call.method == "SetMaterial" && call.Data<D3DMATERIAL9>().Power == 9.0f) {
            plain = &call;
            break;
        }
        if (call.method == "SetTransform") last = &call;
    }
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->args[0], 256.0);
    EXPECT_EQ(D3DXMATRIX(last->Data<D3DMATRIX>()), Translation(0.5f, 0, 5));  // not the frame's (0, 2, 0)
}

}  // namespace
