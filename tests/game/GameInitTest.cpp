/*
 * Starts the game against a recording null renderer and checks what start-up leaves behind: the
 * device calls in the log and the global objects wired to each other. A test first sets the
 * context or the failure it wants, then starts the game, then reads the log or the globals;
 * GameFixture shuts the game down afterwards if Init succeeded. Tests that need a battle assign
 * currentScene and step Frame instead of playing through the menus. Clearing the log before a step
 * confines the later counts to that step's calls.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include <d3d9.h>

#include "BattleManager.h"
#include "DrawQueue.h"
#include "Fighter.h"
#include "GameFixture.h"
#include "ImageSprite.h"
#include "ModelObject.h"
#include "MotionSegments.h"
#include "MotionTable.h"
#include "PtrArray.h"
#include "RenderDevice.h"
#include "ShotList.h"
#include "ShotSpawner.h"
#include "TextureRegion.h"

namespace {

using testing::ElementsAre;

class GameInitTest : public GameFixture {
protected:
    // Returns copies in call order, so they stay usable after a later ClearCalls empties the log.
    std::vector<DeviceCall> CallsOf(const std::string& method) const {
        std::vector<DeviceCall> calls;
        for (const DeviceCall& c : device_.Calls())
            if (c.method == method) calls.push_back(c);
        return calls;
    }

    // The calls from the device's creation on, up to the first that is not a state.
    std::vector<std::string> DeviceSetUpCalls() const {
        // CreateDevice must be in the log, so Init has to run first. The walk starts one past it
        // and stops at the first other call, which keeps states set later out of the result.
        const std::vector<DeviceCall>& calls = device_.Calls();
        auto created = std::find_if(calls.begin(), calls.end(),
                                    [](const DeviceCall& c) { return c.method == "Direct3D::CreateDevice"; });
        std::vector<std::string> texts;
        for (auto c = created + 1; c != calls.end(); ++c) {
            if (c->method != "SetRenderState" && c->method != "SetTextureStageState" && c->method != "SetSamplerState")
                break;
            texts.push_back(c->Text());
        }
        return texts;
    }
};

TEST_F(GameInitTest, MakesTheOneSoftwareVertexDeviceWithTheWindowsPresentation) {
    device_.ClearCalls();
    ASSERT_EQ(Init(), 0);
    EXPECT_EQ(device_.Texts("Direct3DCreate9"), std::vector<std::string>{"Direct3DCreate9(32)"});
    const std::vector<DeviceCall> creations = CallsOf("Direct3D::CreateDevice");
    ASSERT_EQ(creations.size(), 1u);
    EXPECT_EQ(creations[0].args[0], 0);  // default adapter
    EXPECT_EQ(creations[0].args[1], D3DDEVTYPE_HAL);
    EXPECT_EQ(creations[0].Pointer(2), static_cast<const void*>(window_.Get()));
    EXPECT_EQ(creations[0].args[3], D3DCREATE_SOFTWARE_VERTEXPROCESSING);

    D3DPRESENT_PARAMETERS p = creations[0].Data<D3DPRESENT_PARAMETERS>();
    EXPECT_EQ(p.BackBufferWidth, 800u);
    EXPECT_EQ(p.BackBufferHeight, 600u);
    // In windowed mode an unknown format takes that of the desktop, and the refresh rate further
    // down has to be 0.
    EXPECT_EQ(p.BackBufferFormat, D3DFMT_UNKNOWN);
    EXPECT_EQ(p.BackBufferCount, 1u);
    EXPECT_EQ(p.MultiSampleType, D3DMULTISAMPLE_NONE);
    EXPECT_EQ(p.MultiSampleQuality, 0u);
    EXPECT_EQ(p.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_EQ(p.hDeviceWindow, window_.Get());
    EXPECT_EQ(p.Windowed, TRUE);
    EXPECT_EQ(p.EnableAutoDepthStencil, TRUE);
    EXPECT_EQ(p.AutoDepthStencilFormat, D3DFMT_D16);
    EXPECT_EQ(p.Flags, 0u);
    EXPECT_EQ(p.FullScreen_RefreshRateInHz, 0u);
    EXPECT_EQ(p.PresentationInterval, D3DPRESENT_INTERVAL_DEFAULT);
}

TEST_F(GameInitTest, BackBufferViewportAndAspectFollowTheContext) {
    // Set before Init, which reads the size, and unlike the fixture's 800 by 600, so a fixed size
    // in the game would fail here.
    context_.width = 1024;
    context_.height = 512;
    ASSERT_EQ(Init(), 0);
    const std::vector<DeviceCall> creations = CallsOf("Direct3D::CreateDevice");
    ASSERT_EQ(creations.size(), 1u);
    D3DPRESENT_PARAMETERS p = creations[0].Data<D3DPRESENT_PARAMETERS>();
    EXPECT_EQ(p.BackBufferWidth, 1024u);
    EXPECT_EQ(p.BackBufferHeight, 512u);

    // Setting the scene by hand skips the menus. The stage load and the battle start present
    // nothing; the frame after them is the first of the battle, and the cleared log holds only its
    // calls.
    currentScene = Scene::StageLoad;
    EXPECT_FALSE(Frame({}));
    currentScene = Scene::BattleStart;
    EXPECT_FALSE(Frame({}));
    device_.ClearCalls();
    EXPECT_TRUE(Frame({}));
    const std::vector<DeviceCall> viewports = CallsOf("SetViewport");
    ASSERT_EQ(viewports.size(), 1u);
    const D3DVIEWPORT9 viewport = viewports[0].Data<D3DVIEWPORT9>();
    EXPECT_EQ(viewport.X, 0u);
    EXPECT_EQ(viewport.Y, 0u);
    EXPECT_EQ(viewport.Width, 1024u);
    EXPECT_EQ(viewport.Height, 512u);
    std::vector<D3DMATRIX> projections;
    for (const DeviceCall& c : CallsOf("SetTransform"))
        if (c.args[0] == D3DTS_PROJECTION) projections.push_back(c.Data<D3DMATRIX>());
    ASSERT_EQ(projections.size(), 1u);
    // A perspective matrix has _11 equal to _22 divided by the aspect, so the quotient gives the
    // aspect back whatever the field of view.
    EXPECT_FLOAT_EQ(projections[0]._22 / projections[0]._11, 2.0f) << "aspect 1024 / 512";
}

TEST_F(GameInitTest, SendsTheFixedStatesInOrderRightAfterTheDevice) {
    device_.ClearCalls();
    ASSERT_EQ(Init(), 0);
    // The texts hold raw enumerator values: SetSamplerState(1, 5, 2) sets state 5 of sampler 1 to
    // 2. ElementsAre fixes the order and the count too, so a state added, dropped or moved fails
    // the test.
    EXPECT_THAT(
        DeviceSetUpCalls(),
        ElementsAre("SetRenderState(27, 1)", "SetRenderState(7, 1)", "SetRenderState(26, 1)", "SetRenderState(29, 0)",
                    "SetRenderState(143, 1)", "SetRenderState(56, 8)", "SetRenderState(53, 1)", "SetRenderState(54, 1)",
                    "SetRenderState(55, 3)", "SetRenderState(22, 3)", "SetRenderState(141, 0)",
                    "SetTextureStageState(0, 1, 4)", "SetTextureStageState(0, 2, 2)", "SetTextureStageState(0, 3, 0)",
                    "SetTextureStageState(0, 4, 4)", "SetTextureStageState(0, 5, 2)", "SetTextureStageState(0, 6, 0)",
                    "SetSamplerState(0, 5, 2)", "SetSamplerState(0, 6, 2)", "SetSamplerState(1, 5, 2)",
                    "SetSamplerState(1, 6, 2)"));
}

TEST_F(GameInitTest, WithoutADeviceStopsAfterTheOneKindItTries) {
    device_.ClearCalls();
    device_.Fail("Direct3D::CreateDevice", D3DERR_NOTAVAILABLE);
    EXPECT_EQ(GameInit(), 1);
    // One call means no second attempt with another device type or other flags.
    EXPECT_EQ(device_.Texts("Direct3D::CreateDevice").size(), 1u);
    EXPECT_TRUE(device_.Texts("SetRenderState").empty());
    EXPECT_EQ(camera, nullptr);
    EXPECT_EQ(fighters, nullptr);
    ASSERT_NE(renderDevice, nullptr);
    EXPECT_EQ(renderDevice->GetDevice(), nullptr);
    // initialised_ is still false, so TearDown will not call GameShutdown; the render device has
    // to be freed here and its global cleared for the next test.
    delete renderDevice;
    renderDevice = nullptr;
}

TEST_F(GameInitTest, WiresBothCharactersAlike) {
    ASSERT_EQ(Init(), 0);
    Texture** textures[2] = {charATextures, charBTextures};
    PtrArray** lists[2] = {charATextureLists, charBTextureLists};
    PtrArray** containers[2] = {charAContainerLists, charBContainerLists};
    MotionSegments** segments[2] = {charASegments, charBSegments};
    AnimatedMesh** meshes[2] = {charAMeshes, charBMeshes};
    MotionTable* tables[2] = {charAMotionTable, charBMotionTable};
    // One row per clip: the texture index expected at each place of its list. Clip 1 differs, with
    // texture 2 first, then 0 and 1.
    const int order[4][3] = {{0, 1, 2}, {2, 0, 1}, {0, 1, 2}, {0, 1, 2}};
    // Read together with the next array: motion 2 plays clip 1, segment 1, and motion 7 plays clip
    // 3, segment 2. Clips 0 and 2 have a single segment, so one motion each.
    const int motionClips[8] = {0, 1, 1, 1, 2, 3, 3, 3};
    const uint32_t motionSegments[8] = {0, 0, 1, 2, 0, 0, 1, 2};
    for (int c = 0; c < 2; ++c) {
        for (int clip = 0; clip < 4; ++clip) {
            ASSERT_EQ(lists[c][clip]->count, 3u);
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(lists[c][clip]->Get(j), textures[c][order[clip][j]]) << c << " " << clip << " " << j;
            ASSERT_EQ(containers[c][clip]->count, 1u);
            EXPECT_EQ(containers[c][clip]->Get(0), lists[c][clip]);
        }
        ASSERT_EQ(tables[c]->count, 8u);
        for (int m = 0; m < 8; ++m) {
            EXPECT_EQ(tables[c]->meshes[m], meshes[c][motionClips[m]]) << m;
            EXPECT_EQ(tables[c]->segmentIndices[m], motionSegments[m]) << m;
        }
        EXPECT_EQ(tables[c]->current, 0u);
    }
    // The segment tables of both characters, in seconds.
    const struct {
        // Within a clip each segment starts one tick of 0.008 after the one before ends: clip 1
        // runs 0 to 0.072, 0.08 to 0.4 and 0.408 to 0.48. Entries beyond count are zero here and
        // are not compared.
        uint32_t count;
        double start[3], end[3];
        uint32_t repeat[3];
    } kSegments[4] = {
        {1, {0}, {0.48}, {0}},
        {3, {0, 0.08, 0.408}, {0.072, 0.4, 0.48}, {1, 0, 1}},
        {1, {0}, {0.32}, {1}},
        {3, {0, 0.088, 0.328}, {0.08, 0.32, 0.792}, {1, 1, 1}},
    };
    for (int c = 0; c < 2; ++c)
        for (int clip = 0; clip < 4; ++clip) {
            const MotionSegments& s = *segments[c][clip];
            ASSERT_EQ(s.count, kSegments[clip].count);
            EXPECT_DOUBLE_EQ(s.tick, 0.008);
            for (uint32_t i = 0; i < s.count; ++i) {
                // Most decimal times have no exact binary form, so computed values may differ in
                // the last bits; 1e-12 allows that and is far below one tick.
                EXPECT_NEAR(s.startTimes[i], kSegments[clip].start[i], 1e-12);
                EXPECT_NEAR(s.endTimes[i], kSegments[clip].end[i], 1e-12);
                EXPECT_EQ(s.repeatCounts[i], kSegments[clip].repeat[i]);
            }
        }
}

TEST_F(GameInitTest, PlacesTheFightersFacingEachOtherAndThePlateAtTheBottomLeft) {
    ASSERT_EQ(Init(), 0);
    const struct {
        float z, angle;
        ModelObject* model;
    } kFighters[2] = {{-40.0f, 180.0f, charAModel}, {40.0f, 0.0f, charBModel}};
    for (int i = 0; i < 2; ++i) {
        const Fighter& f = *fighters[i];
        EXPECT_EQ(f.x, 0.0f);
        EXPECT_EQ(f.y, 0.0f);
        EXPECT_EQ(f.z, kFighters[i].z);
        EXPECT_EQ(f.angle, kFighters[i].angle);
        EXPECT_EQ(f.facing, kFighters[i].angle);
        EXPECT_EQ(f.speed, 0.25f);
        EXPECT_EQ(f.turnRate, 0.7f);
        EXPECT_EQ(f.slowSpeed, 0.125f);
        EXPECT_EQ(f.model, kFighters[i].model);
        EXPECT_EQ(f.modelRef, 1);
        EXPECT_EQ(f.shotList, shotList);
    }
    for (int i = 0; i < 2; ++i) {
        RECT rect;
        plateRegions[i]->GetRect(&rect);
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right, 466);
        EXPECT_EQ(rect.bottom, 207);
    }
    EXPECT_EQ(plateSprite->GetPosition()->x, 0.0f);
    // The plate is 207 high, so from 390 it ends at 597, just inside the fixture's window of 600.
    EXPECT_EQ(plateSprite->GetPosition()->y, 390.0f);
    // One row per character, one column per region; the regions are square, so one number stands
    // for width and height.
    const int shotSizes[2][2] = {{256, 128}, {128, 128}};
    TextureRegion** shots[2] = {charAShotRegions, charBShotRegions};
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(shots[c][i]->GetWidth(), shotSizes[c][i]);
            EXPECT_EQ(shots[c][i]->GetHeight(), shotSizes[c][i]);
            RECT rect;
            shots[c][i]->GetRect(&rect);
            EXPECT_EQ(rect.left, 0) << "the top left corner of the image";
            EXPECT_EQ(rect.top, 0);
            EXPECT_EQ(rect.right, shotSizes[c][i]);
            EXPECT_EQ(rect.bottom, shotSizes[c][i]);
        }
}

TEST_F(GameInitTest, WiresTheBattleInTheOrderOfTheCharacters) {
    ASSERT_EQ(Init(), 0);
    ASSERT_NE(shotList, nullptr);
    EXPECT_EQ(shotList->capacity, 2048u);
    EXPECT_EQ(shotList->used, 0u);
    ShotSpawner* spawners[2] = {charASpawner, charBSpawner};
    TextureRegion** shotRegions[2] = {charAShotRegions, charBShotRegions};
    Texture** shotTextures[2] = {charAShotTextures, charBShotTextures};
    MotionTable* tables[2] = {charAMotionTable, charBMotionTable};
    ModelObject* models[2] = {charAModel, charBModel};
    for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(spawners[c]->regionCount, 2u) << c;
        EXPECT_EQ(spawners[c]->device, renderDevice->GetDevice());
        EXPECT_EQ(spawners[c]->camera, camera);
        for (int i = 0; i < 2; ++i) {
            // The same objects are expected, not equal copies, so a swap of the two characters or
            // of their regions would show as a different pointer.
            EXPECT_EQ(spawners[c]->regions[i], shotRegions[c][i]) << c << " " << i;
            EXPECT_EQ(shotRegions[c][i]->GetTexture(), shotTextures[c][i]) << c << " " << i;
        }
        EXPECT_EQ(fighters[c]->spawner, spawners[c]);
        ASSERT_NE(fighters[c]->commands, nullptr);
        EXPECT_EQ(models[c]->motionTable, tables[c]);
        EXPECT_EQ(tables[c]->current, 0u) << "each model starts idle";
    }
    ASSERT_EQ(battleManager->count, 2u);
    EXPECT_EQ(battleManager->fighters[0], fighters[0]);
    EXPECT_EQ(battleManager->fighters[1], fighters[1]);
    EXPECT_EQ(battleManager->drawQueue, drawQueue);
    EXPECT_EQ(battleManager->shotList, shotList);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(plateRegions[i]->GetTexture(), plateTextures[i]) << i;
    }
}

TEST_F(GameInitTest, TheDrawQueueHoldsExactly65538Objects) {
    ASSERT_EQ(Init(), 0);
    ASSERT_NE(drawQueue, nullptr);
    // Fills slots 0 to 65537 with the same model, since the queue takes duplicates. The bound is
    // tested before the call, so the loop never inserts past the end.
    int stored = 0;
    while (stored < 65538 && drawQueue->InsertAt(stored, charAModel) == 0) ++stored;
    EXPECT_EQ(stored, 65538);
    // Slot 65538 is one past the last and gives -1; Insert, which is given no slot, gives -3.
    EXPECT_EQ(drawQueue->InsertAt(stored, charAModel), -1);
    EXPECT_EQ(drawQueue->Insert(charAModel), -3) << "full";
}

TEST_F(GameInitTest, WithoutItsFilesEveryObjectIsMadeAndTheBattleRuns) {
    // mkdtemp writes the final name over the X's, so this must be an array and not a pointer to a
    // literal.
    char folder[] = "/tmp/velmoria-no-material-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_EQ(chdir(folder), 0);
    ASSERT_EQ(Init(), 0);
    // A clip that could not be loaded leaves every motion on it unset.
    MotionTable* tables[2] = {charAMotionTable, charBMotionTable};
    AnimatedMesh** meshes[2] = {charAMeshes, charBMeshes};
    for (int c = 0; c < 2; ++c) {
        for (int clip = 0; clip < 4; ++clip) EXPECT_NE(meshes[c][clip], nullptr) << c << " " << clip;
        ASSERT_EQ(tables[c]->count, 8u);
        for (int m = 0; m < 8; ++m) EXPECT_EQ(tables[c]->meshes[m], nullptr) << c << " " << m;
        EXPECT_EQ(fighters[c]->modelRef, 1);
    }
    // The stage load reads the cursor: 1 takes the second stage, for which stageCount becomes 2.
    menuCursor = 1;
    currentScene = Scene::StageLoad;
    EXPECT_FALSE(Frame({}));
    EXPECT_EQ(stageCount, 2u);
    currentScene = Scene::BattleStart;
    EXPECT_FALSE(Frame({}));
    for (int frame = 0; frame < 40; ++frame) EXPECT_TRUE(Frame({DIK_UP, DIK_Z, DIK_X})) << frame;
    EXPECT_GT(shotList->used, 0u);
    EXPECT_EQ(chdir(GAME_FOLDER), 0);
    // rmdir succeeds only on an empty folder, so this also shows that the run left no file behind.
    EXPECT_EQ(rmdir(folder), 0);
}

TEST_F(GameInitTest, WithoutAKeyboardTheGameStartsAndWaitsAtTheTitle) {
    context_.instance = nullptr;  // DirectInput cannot be made
    ASSERT_EQ(Init(), 0);
    ASSERT_NE(keyboard, nullptr);
    for (int call = 0; call < 4; ++call) {
        // Call 0 makes the title and presents nothing; calls 1 to 3 present it. Enter would lead
        // out of the title if it were read, so staying in scene 1 shows no key came through.
        EXPECT_EQ(Frame({DIK_RETURN}), call > 0) << call;
        EXPECT_EQ(currentScene, 1) << call;
    }
}

}  // namespace
