/*
 * Drives a mesh through loading, drawing and release, and reads the results from its members and
 * from the calls a recording device has logged. Playback is tested as a clock: a draw shows the
 * current time, then steps it, and the selected segment decides at its end whether to go back to
 * its start or hold. Some tests load generated model files, others put a fake controller in place
 * to log or time the steps exactly. Further tests settle ownership: textures the mesh loads are
 * freed with it, while a caller's texture lists are copied and left as they were.
 */
#include "AnimatedMesh.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeAnimationController.h"
#include "FixtureFiles.h"
#include "LightState.h"
#include "MeshFixtures.h"
#include "MeshFrame.h"
#include "MotionSegments.h"
#include "PtrArray.h"
#include "SkinnedMeshContainer.h"
#include "TestDevice.h"
#include "Texture.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

class AnimatedMeshTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The files are written once for the whole suite, before a fixture object exists, which is
        // why the paths are static.
        skinnedPath = WriteFixture("mesh_fixtures/anim/skinned.x", SkinnedModel());
        staticPath = WriteFixture("mesh_fixtures/anim/static.x", StaticModel());
    }

    // The time after each of `draws` draws.
    std::vector<double> TimesOfDraws(int draws) {
        std::vector<double> times;
        for (int i = 0; i < draws; ++i) {
            // The time is read after the draw, so the first entry is the time after one step, not
            // the starting time.
            mesh.Draw(&world, 1);
            times.push_back(mesh.GetTime());
        }
        return times;
    }

    const D3DXMATRIX& BoneMatrix() { return rootFrame()->Find("Bone")->combinedMatrix; }
    MeshFrame* rootFrame() { return mesh.rootFrame; }

    static std::string skinnedPath;
    static std::string staticPath;
    // The device is declared before the mesh because the mesh is built from its pointer;
    // destruction runs in reverse, so the mesh goes first.
    TestDevice device;
    AnimatedMesh mesh{device.Get()};
    MotionSegments segments;
    D3DXMATRIX world = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
};
std::string AnimatedMeshTest::skinnedPath;
std::string AnimatedMeshTest::staticPath;

TEST_F(AnimatedMeshTest, WithoutDeviceNothingLoadsOrDraws) {
    AnimatedMesh detached(nullptr);
    EXPECT_EQ(detached.allocator, nullptr);
    EXPECT_EQ(detached.Init(nullptr), -1);

    LightState light;
    light.Init(device.Get());
    // This first Apply brings the caches to the light's values, so a later one sends nothing
    // unless something has reset them in between.
    light.Apply();
    device.ClearCalls();
    EXPECT_EQ(detached.Load(skinnedPath, nullptr, &segments), -1);
    EXPECT_EQ(detached.Draw(&world, 1), -1);
    light.Apply();  // the light caches were not reset
    EXPECT_THAT(device.Texts(), IsEmpty());
}

TEST_F(AnimatedMeshTest, MissingOrMalformedFileFailsWithMinusTwo) {
    const std::string malformed =
        WriteFixture("mesh_fixtures/anim/broken.x", "xof 0303txt 0032\nFrame { Mesh { 3; 0.0;");
    for (const std::string& path : {std::string(".\\mesh_fixtures\\anim\\none.x"), malformed}) {
        // A good model is loaded first in each round, so the null checks below show that a failed
        // load also drops what the mesh held before.
        ASSERT_EQ(mesh.Load(skinnedPath, nullptr, &segments), 0);
        EXPECT_EQ(mesh.Load(path, nullptr, &segments), -2) << path;
        EXPECT_EQ(mesh.rootFrame, nullptr);
        EXPECT_EQ(mesh.controller, nullptr);
        EXPECT_EQ(mesh.segments, nullptr);
        device.ClearCalls();
        // Drawing without a tree still succeeds: 256 is the world matrix, and setting it is all
        // that reaches the device.
        EXPECT_EQ(mesh.Draw(&world, 1), 0);
        EXPECT_THAT(device.Texts(), ElementsAre(::testing::StartsWith("SetTransform(256,")));
    }
}

TEST_F(AnimatedMeshTest, FileWithoutAnimationDrawsButNeverAnimates) {
    ASSERT_EQ(mesh.Load(staticPath, nullptr, nullptr), 0);
    EXPECT_EQ(mesh.controller, nullptr);
    device.ClearCalls();
    EXPECT_EQ(mesh.Draw(&world, 1), 0);
    EXPECT_EQ(device.Texts("DrawIndexedPrimitive").size(), 1u);
    // Without a controller there is no clock to set, so the calls that would set it report -1,
    // while GetTime answers 0.
    EXPECT_EQ(mesh.Restart(0.4), -1);
    EXPECT_EQ(mesh.ResetTime(), -1);
    EXPECT_EQ(mesh.SetTrackPosition(0, 1.0), -1);
    EXPECT_EQ(mesh.GetTime(), 0.0);
}

TEST_F(AnimatedMeshTest, RestartPutsTheTimeAtTheStart) {
    ASSERT_EQ(mesh.Load(skinnedPath, nullptr, nullptr), 0);
    ASSERT_NE(mesh.controller, nullptr);
    // This 0.25 must vanish: a restart that merely added its argument would end at 0.65.
    mesh.AdvanceTime(0.25);
    EXPECT_EQ(mesh.Restart(0.4), 0);
    EXPECT_DOUBLE_EQ(mesh.GetTime(), 0.4);
}

TEST_F(AnimatedMeshTest, StageSegmentNeverMoves) {
    segments.Init(1, 0.008);
    // A segment from tick 0 to tick 0 takes no step at all, although a repeat count of 0 makes
    // longer segments loop.
    segments.SetSegment(0, 0, 0, 0);
    ASSERT_EQ(mesh.Load(skinnedPath, nullptr, &segments), 0);
    EXPECT_THAT(TimesOfDraws(5), ElementsAre(0.0, 0.0, 0.0, 0.0, 0.0));
    EXPECT_FLOAT_EQ(BoneMatrix()._41, 0.0f);
}

TEST_F(AnimatedMeshTest, WithoutSegmentTableTheMeshStaysAtTimeZero) {
    ASSERT_EQ(mesh.Load(skinnedPath, nullptr, nullptr), 0);
    EXPECT_THAT(TimesOfDraws(3), ElementsAre(0.0, 0.0, 0.0));
}

TEST_F(AnimatedMeshTest, MoveStartSegmentHoldsAtItsEnd) {
    segments.Init(1, 0.008);
    segments.SetSegment(0, 0, 9, 1);
    ASSERT_EQ(mesh.Load(skinnedPath, nullptr, &segments), 0);
    segments.Select(0);
    mesh.Restart(segments.startTimes[0]);

    int advances = 0;
    double last = mesh.GetTime();
    for (int i = 0; i < 20; ++i) {
        mesh.Draw(&world, 1);
        if (mesh.GetTime() != last) ++advances;
        last = mesh.GetTime();
    }
    EXPECT_NEAR(last, 0.072, 1e-12);
    // Rounding in the nine additions could leave the time just short of the end, and a tenth step
    // would follow. This check and the count of 9 advances rule that out.
    EXPECT_GE(last, segments.endTimes[0]);
    EXPECT_EQ(advances, 9);
    // Of the 20 draws 9 advance. The other 11 find the end already reached, and each adds one to
    // the count, even while the mesh holds.
    EXPECT_EQ(segments.playCount, 11u);
    EXPECT_DOUBLE_EQ(mesh.timeStep, 0.008);
}

TEST_F(AnimatedMeshTest, SegmentEndsLoopOrHold) {
    // Ticks of 0.125 s sum exactly: a segment of two ticks ends at 0.25.
    struct Case {
        uint32_t repeats;
        std::vector<double> times;
        uint32_t playCount;
    };
    // The end is noticed by the draw after the one that reaches it. With 2 repeats, draw 3 finds
    // 0.25, counts 1 and goes back to 0 before stepping to 0.125; draws 5 and 6 find the end again
    // and hold, which makes 3. With 0 repeats the segment loops and nothing is counted.
    const Case cases[] = {
        {0, {0.125, 0.25, 0.125, 0.25, 0.125, 0.25}, 0},
        {1, {0.125, 0.25, 0.25, 0.25, 0.25, 0.25}, 4},
        {2, {0.125, 0.25, 0.125, 0.25, 0.25, 0.25}, 3},
    };
    for (const Case& c : cases) {
        FakeAnimationController controller;
        mesh.controller = &controller;
        segments.Init(1, 0.125);
        segments.SetSegment(0, 0, 2, c.repeats);
        mesh.segments = &segments;
        EXPECT_THAT(TimesOfDraws(6), ElementsAreArray(c.times)) << c.repeats;
        EXPECT_EQ(segments.playCount, c.playCount);
        // The fake controller dies at the end of this round while the mesh lives on in the
        // fixture, so the mesh is initialised again first.
        mesh.Init(device.Get());
    }
}

TEST_F(AnimatedMeshTest, RestartInsideDrawIsFollowedByTheStep) {
    FakeAnimationController controller;
    mesh.controller = &controller;
    segments.Init(2, 0.125);
    // Ticks 4 to 5 of 0.125 s run from 0.5 to 0.625. The time set below is therefore the segment's
    // end, and the draw has to loop.
    segments.SetSegment(1, 4, 5, 0);
    segments.Select(1);
    mesh.segments = &segments;
    controller.time = 0.625;
    mesh.SetTimeStep(0.125);
    mesh.Draw(&world, 1);
    // Going back zeroes the track and the clock, then advances by the start time of 0.5. The usual
    // step of 0.125 follows within the same draw.
    EXPECT_THAT(controller.log, ElementsAre("track 0 0.000000", "reset", "advance 0.500000", "advance 0.125000"));
    mesh.Init(device.Get());
}

TEST_F(AnimatedMeshTest, BonesFollowOnlyWhenAsked) {
    segments.Init(1, 0.25);
    segments.SetSegment(0, 0, 4, 0);
    ASSERT_EQ(mesh.Load(skinnedPath, nullptr, &segments), 0);
    mesh.Draw(&world, 1);  // shows time 0, advances to 0.25
    const D3DXMATRIX atStart = BoneMatrix();
    // The clock runs on through these two draws, to 0.5 and 0.75, though the bone matrices stay as
    // they were.
    mesh.Draw(&world, 0);
    mesh.Draw(&world, 0);
    EXPECT_EQ(BoneMatrix(), atStart);
    mesh.Draw(&world, 1);  // shows time 0.75
    EXPECT_FLOAT_EQ(BoneMatrix()._41, 0.75f);
}

// Exporters write weights for joints that are no frame (an IK handle, an unused joint): the file
// loads, and such a bone follows the root frame.
TEST_F(AnimatedMeshTest, BoneThatNoFrameBearsFollowsTheRoot) {
    ASSERT_EQ(mesh.Load(WriteFixture("mesh_fixtures/anim/ghost.x", GhostBoneModel()), nullptr, nullptr), 0);
    SkinnedMeshContainer* container = rootFrame()->linkedContainer;
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->boneCount, 2u);
    EXPECT_STREQ(container->skinInfo->GetBoneName(1), "Ghost");
    EXPECT_EQ(rootFrame()->Find("Ghost"), nullptr);
    // The bone gets a pointer to the root's matrix, not a copy, so it follows later changes of the
    // root without being bound again.
    EXPECT_EQ(container->boneMatrices[1], &rootFrame()->combinedMatrix);

    D3DXMatrixTranslation(&world, 0, 0, 5);
    device.ClearCalls();
    mesh.Draw(&world, 1);
    std::vector<D3DXMATRIX> palette;
    // Transform states from 256 up are the world matrices, which serve as the bone palette.
    for (const DeviceCall& call : device.Calls())
        if (call.method == "SetTransform" && call.args[0] >= 256) palette.push_back(call.Data<D3DMATRIX>());
    D3DXMATRIX ghost;
    D3DXMatrixTranslation(&ghost, 3, 0, 5);  // the offset under the root's matrix
    EXPECT_THAT(palette, testing::Contains(ghost));
    EXPECT_THAT(palette, testing::Contains(world));
}

TEST_F(AnimatedMeshTest, SharedTexturesStayTheCallers) {
    Texture texture(device.Get());
    PtrArray textures;
    textures.Resize(1);
    textures.Set(0, &texture);
    PtrArray lists;
    lists.Resize(1);
    lists.Set(0, &textures);

    ASSERT_EQ(mesh.Load(skinnedPath, &lists, nullptr), 0);
    EXPECT_EQ(mesh.texturesShared, 1);
    // The mesh works on copies of both levels, the outer list and the array inside it; only the
    // texture pointer at the bottom is shared with the caller.
    PtrArray* copy = *mesh.containerListSlot;
    ASSERT_NE(copy, &lists);
    auto* own = static_cast<PtrArray*>(copy->Get(0));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &textures);
    EXPECT_EQ(own, mesh.rootFrame->linkedContainer->textures);
    EXPECT_EQ(own->Get(0), &texture);

    mesh.Release();
    EXPECT_EQ(mesh.device, nullptr);
    EXPECT_EQ(lists.Get(0), &textures);
    EXPECT_EQ(textures.Get(0), &texture);
}

TEST_F(AnimatedMeshTest, SharedListOfAnyLengthStaysTheCallers) {
    const std::string tree = WriteFixture("mesh_fixtures/anim/tree.x", TreeModel());
    struct Case {
        std::string path;
        int result;
        uint32_t filed;  // entries of the mesh's list after the load
    };
    const Case cases[] = {
        {tree, 0, 5},  // five containers for a list of two: the list grows
        {".\\mesh_fixtures\\anim\\none.x", -2, 2},
    };
    for (const Case& c : cases) {
        PtrArray textures;
        textures.Resize(1);
        PtrArray lists;
        lists.Resize(2);
        lists.Set(0, &textures);
        lists.Set(1, &textures);
        EXPECT_EQ(mesh.Load(c.path, &lists, nullptr), c.result) << c.path;
        EXPECT_EQ((*mesh.containerListSlot)->count, c.filed);
        // The caller's list is checked after the mesh has been initialised again, so neither the
        // growth to 5 entries nor the clean-up may have reached it.
        mesh.Init(device.Get());
        EXPECT_EQ(lists.count, 2u);
        EXPECT_EQ(lists.Get(1), &textures);
    }
}

TEST_F(AnimatedMeshTest, OwnedTexturesComeFromTheModelsFolder) {
    WriteFixture("mesh_fixtures/anim/owned/skin.tga", TgaImage(2, 2, 255, 0, 0, 255));
    // The model names the texture without a folder, so loading it depends on the model's own
    // folder being searched.
    const std::string path = WriteFixture("mesh_fixtures/anim/owned/model.x", MaterialsModel("skin.tga"));
    ASSERT_EQ(mesh.Load(path, nullptr, nullptr), 0);
    EXPECT_EQ(mesh.texturesShared, 0);
    PtrArray* textures = mesh.rootFrame->linkedContainer->textures;
    EXPECT_EQ(textures->Get(0), nullptr);
    ASSERT_NE(textures->Get(1), nullptr);
    EXPECT_NE(static_cast<Texture*>(textures->Get(1))->GetTexture(), nullptr);
    // The list holds the container's array itself, not a copy, so the two must not both free it.
    EXPECT_EQ((*mesh.containerListSlot)->Get(0), textures);
    // A second load frees the first model, textures included, and starts afresh.
    ASSERT_EQ(mesh.Load(path, nullptr, nullptr), 0);
    EXPECT_EQ(mesh.segments, nullptr);
    EXPECT_EQ(mesh.timeStep, 0.0);
}

TEST_F(AnimatedMeshTest, ReleaseDestroysOwnedTexturesWhoseFirstMaterialNamesNone) {
    WriteFixture("mesh_fixtures/anim/owned/skin.tga", TgaImage(2, 2, 255, 0, 0, 255));
    const std::string path = WriteFixture("mesh_fixtures/anim/owned/model.x", MaterialsModel("skin.tga"));
    device.ClearCalls();
    ASSERT_EQ(mesh.Load(path, nullptr, nullptr), 0);
    EXPECT_EQ(device.Texts("CreateTexture").size(), 1u);  // only material 1 names a file

    auto* loaded = static_cast<Texture*>(mesh.rootFrame->linkedContainer->textures->Get(1));
    ASSERT_NE(loaded, nullptr);
    IDirect3DTexture9* texture = loaded->GetTexture();
    ASSERT_NE(texture, nullptr);
    // The extra reference keeps the texture alive past Release, and a count of 0 after giving it
    // back shows that the mesh dropped its own. The empty entry of material 0 must not keep entry
    // 1 from being freed.
    texture->AddRef();
    mesh.Release();
    EXPECT_EQ(texture->Release(), 0u);
}

}  // namespace
