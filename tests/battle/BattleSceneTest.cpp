/*
 * Runs the game's real start-up and loading code, then steps whole battle frames with chosen keys
 * and checks the result. StartBattle enters the stage and character loading scenes directly, after
 * which each Frame call advances the battle once. The tests then read the game's global objects,
 * such as fighters, shots, stage models and camera, or the device calls recorded during the frame.
 * Several of them pin the order of work within a frame, since a swap there would shift a position
 * or distance by one frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <unistd.h>

#include <d3dx9math.h>

#include "AnimatedMesh.h"
#include "BattleManager.h"
#include "BattleScenes.h"
#include "Camera.h"
#include "Fighter.h"
#include "GameFixture.h"
#include "ModelObject.h"
#include "MotionSegments.h"
#include "MotionTable.h"
#include "Opponent.h"
#include "Shot.h"
#include "Texture.h"
#include "ShotList.h"

namespace {

// A tolerance of 0 demands equal elements; callers use it where the expected matrix is built from
// the same values as the game's.
void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance) << "row " << r << " column " << c;
        }
    }
}

// The whole game from GameInit on, with its assets, entered at the stage load with the menus' choices.
class BattleSceneTest : public GameFixture {
protected:
    // The game folder has to be current before Init, which loads the assets. A failed assertion
    // here makes GoogleTest skip the test body, while TearDown still runs.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_EQ(chdir(GAME_FOLDER), 0);
        ASSERT_EQ(Init(), 0);
    }
    void TearDown() override {
        // The base class cleans up while the game folder is still current; only then does the
        // working directory change back.
        GameFixture::TearDown();
        EXPECT_EQ(chdir(TEST_FOLDER), 0);
    }

    void StartBattle(int stage, int character) {
        // Both loading scenes read menuCursor, so it holds the stage for the first frame and must
        // be overwritten with the character before the second. The character menu itself is
        // bypassed by setting currentScene. Loading frames are expected to return false, battle
        // frames true.
        menuCursor = stage;
        currentScene = Scene::StageLoad;
        EXPECT_FALSE(Frame({}));
        EXPECT_EQ(currentScene, Scene::CharMenuLoad);
        menuCursor = character;
        currentScene = Scene::BattleStart;
        EXPECT_FALSE(Frame({}));
        EXPECT_EQ(currentScene, Scene::Battle);
    }

    // The structure of the latest call of the method; firstArg < 0 matches any first argument.
    template <class T>
    T LastData(const std::string& method, int firstArg = -1) const {
        // Searches backwards, so a later call hides an earlier one. The first argument is read
        // only when a filter is given, so methods without arguments can be looked up too. With no
        // match the test is marked as failed, but a default structure is returned and the caller
        // runs on.
        const std::vector<DeviceCall>& calls = device_.Calls();
        for (auto c = calls.rbegin(); c != calls.rend(); ++c) {
            if (c->method == method && (firstArg < 0 || c->args.at(0) == firstArg)) {
                return c->Data<T>();
            }
        }
        ADD_FAILURE() << "no " << method;
        return T{};
    }
};

// The fighters start at z = -40 and z = 40, and the eye stands 12 units further out than the
// player's: -40 - 12 = -52 for character A, 40 + 12 = 52 for B.
struct CameraCase {
    const char* name;
    int character;
    float fighterZ;
    float eyeZ;
};

// GoogleTest finds this by overload and prints the case's name in messages instead of the raw
// bytes of the structure.
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class BattleCameraTest : public BattleSceneTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(BattleCameraTest, TheFirstFrameLooksOverThePlayersFighter) {
    const CameraCase& c = GetParam();
    StartBattle(0, c.character);
    EXPECT_EQ(playerIndex, c.character);
    EXPECT_FLOAT_EQ(fighters[0]->z, c.fighterZ);

    // Drops the calls made while loading, so that only textures set in this frame count for the
    // name plate.
    device_.ClearCalls();
    EXPECT_TRUE(Frame({}));

    // The name plate shows the player's character.
    std::vector<const void*> textures;
    for (const DeviceCall& call : device_.Calls()) {
        if (call.method == "SetTexture") {
            textures.push_back(call.Pointer(1));
        }
    }
    const auto Used = [&](int plate) {
        const void* texture = plateTextures[plate]->GetTexture();
        return std::find(textures.begin(), textures.end(), texture) != textures.end();
    };
    EXPECT_TRUE(Used(c.character));
    // With two characters, 1 - c is the other one, whose plate must not appear.
    EXPECT_FALSE(Used(1 - c.character));

    const D3DXVECTOR3& eye = *camera->GetEye();
    EXPECT_NEAR(eye.x, 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(eye.y, 5.0f);
    EXPECT_NEAR(eye.z, c.eyeZ, 1e-5);

    // The camera aims 2 units above the fighter's position, which has y = 0 here.
    D3DXVECTOR3 at(0.0f, 2.0f, c.fighterZ);
    D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    ExpectMatrixNear(LastData<D3DXMATRIX>("SetTransform", D3DTS_VIEW), view, 1e-6f);
    D3DXMATRIX projection;
    // The field of view is 0.6981317 radians, or 40 degrees, with the near plane at 2 and the far
    // plane at 1536.
    D3DXMatrixPerspectiveFovLH(&projection, 0.6981317f, 800.0f / 600.0f, 2.0f, 1536.0f);
    ExpectMatrixNear(LastData<D3DXMATRIX>("SetTransform", D3DTS_PROJECTION), projection, 0.0f);
    const D3DVIEWPORT9 viewport = LastData<D3DVIEWPORT9>("SetViewport");
    EXPECT_EQ(viewport.X, 0u);
    EXPECT_EQ(viewport.Y, 0u);
    EXPECT_EQ(viewport.Width, 800u);
    EXPECT_EQ(viewport.Height, 600u);
    EXPECT_EQ(viewport.MinZ, 0.0f);
    EXPECT_EQ(viewport.MaxZ, 1.0f);
}

// The last argument builds the test names. GoogleTest requires them to be unique and free of
// spaces and punctuation, which limits what a case's name may contain.
INSTANTIATE_TEST_SUITE_P(Characters, BattleCameraTest,
                         ::testing::Values(CameraCase{"CharacterA", 0, -40.0f, -52.0f},
                                           CameraCase{"CharacterB", 1, 40.0f, 52.0f}),
                         [](const ::testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

class BattleTurnedCameraTest : public BattleSceneTest, public ::testing::WithParamInterface<float> {};

// The eye stays 12 units behind the player's fighter, against its forward (-sin a, -cos a).
TEST_P(BattleTurnedCameraTest, TheEyeStaysBehindTheTurnedFighter) {
    const float degrees = GetParam();
    StartBattle(0, 0);
    fighters[0]->SetPosition(3.0f, 1.0f, -40.0f);
    // The angle is written directly and no key is pressed, so the fighter keeps this pose through
    // the frame and only the camera has to react.
    fighters[0]->angle = degrees;

    EXPECT_TRUE(Frame({}));

    const double radians = degrees * 3.14159265358979 / 180.0;
    const D3DXVECTOR3& eye = *camera->GetEye();
    // At 90 degrees the sine is 1 and the cosine 0, so the eye lands at (3 + 12, 5, -40) = (15, 5,
    // -40).
    EXPECT_NEAR(eye.x, 3.0 + 12.0 * std::sin(radians), 1e-4);
    // The fighter now stands at y = 1, yet the eye height is still 5: it is fixed, while the point
    // looked at rises with the fighter to 1 + 2 = 3.
    EXPECT_FLOAT_EQ(eye.y, 5.0f);
    EXPECT_NEAR(eye.z, -40.0 + 12.0 * std::cos(radians), 1e-4);
    D3DXVECTOR3 at(3.0f, 3.0f, -40.0f);
    D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    ExpectMatrixNear(LastData<D3DXMATRIX>("SetTransform", D3DTS_VIEW), view, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Angles, BattleTurnedCameraTest, ::testing::Values(90.0f, -90.0f, 45.0f, 200.0f, 900.7f));

TEST_F(BattleSceneTest, TheSecondCharacterExchangesOnlyTheGamesFighters) {
    Fighter* a = fighters[0];
    Fighter* b = fighters[1];
    StartBattle(0, 1);
    // In the global array index 0 is the player's fighter and index 1 the opponent, so choosing
    // the second character swaps the pointers. The manager's array keeps its order by character,
    // and code that mixes the two indices would address the wrong fighter.
    EXPECT_EQ(fighters[0], b);
    EXPECT_EQ(fighters[1], a);
    EXPECT_EQ(battleManager->fighters[0], a);
    EXPECT_EQ(battleManager->fighters[1], b);
}

// Holds the state expected after a single frame with the key held. Facing +z, Up adds 0.25 to z
// and Left takes 0.25 from x; A and S turn by 0.7 degrees either way.
struct KeyCase {
    const char* name;
    int key;
    float x;
    float z;
    float angle;
    uint32_t playerShots;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class BattleKeyTest : public BattleSceneTest, public ::testing::WithParamInterface<KeyCase> {};

// Character A stands at (0, 0, -40) facing +z (angle 180); the opponent fires 13 shots in frame 1.
TEST_P(BattleKeyTest, StepsThePlayersFighterInTheSameFrame) {
    const KeyCase& c = GetParam();
    StartBattle(0, 0);
    EXPECT_TRUE(Frame({c.key}));
    EXPECT_NEAR(fighters[0]->x, c.x, 1e-5);
    EXPECT_NEAR(fighters[0]->z, c.z, 1e-5);
    EXPECT_NEAR(fighters[0]->angle, c.angle, 1e-5);
    // The opponent's 13 shots equal the player's 3 for Z plus 10 for X, because its first script
    // step gives both fire commands at once.
    EXPECT_EQ(shotList->used, 13u + c.playerShots);
}

INSTANTIATE_TEST_SUITE_P(Keys, BattleKeyTest,
                         ::testing::Values(KeyCase{"None", DIK_RETURN, 0.0f, -40.0f, 180.0f, 0},
                                           KeyCase{"Up", DIK_UP, 0.0f, -39.75f, 180.0f, 0},
                                           KeyCase{"Down", DIK_DOWN, 0.0f, -40.25f, 180.0f, 0},
                                           KeyCase{"Left", DIK_LEFT, -0.25f, -40.0f, 180.0f, 0},
                                           KeyCase{"Right", DIK_RIGHT, 0.25f, -40.0f, 180.0f, 0},
                                           KeyCase{"A", DIK_A, 0.0f, -40.0f, 179.3f, 0},
                                           KeyCase{"S", DIK_S, 0.0f, -40.0f, 180.7f, 0},
                                           KeyCase{"Z", DIK_Z, 0.0f, -40.0f, 180.0f, 3},
                                           KeyCase{"X", DIK_X, 0.0f, -40.0f, 180.0f, 10}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(BattleSceneTest, AFrameAnimatesMovesUpdatesAndPlacesInThatOrder) {
    StartBattle(0, 0);
    // The motion changes in the frame of the first step.
    EXPECT_TRUE(Frame({DIK_UP}));
    EXPECT_EQ(charAMotionTable->current, 1u);
    EXPECT_NEAR(fighters[0]->z, -39.75f, 1e-5);

    // A shot fired in this frame's movement makes its first step before it is placed for drawing.
    EXPECT_TRUE(Frame({DIK_Z}));
    EXPECT_EQ(charAMotionTable->current, 0u) << "firing while standing: back to idle";
    // Several shots exist by now, so the aimed one is found by its angle, which must be exactly
    // the player's 180. The check inside the loop catches a second match.
    const Shot* aimed = nullptr;
    for (uint32_t i = 0; i < shotList->capacity; ++i) {
        const Shot* shot = shotList->Get(i);
        if (shot && shot->angle == 180.0f) {
            EXPECT_EQ(aimed, nullptr) << "one shot along the player's angle";
            aimed = shot;
        }
    }
    ASSERT_NE(aimed, nullptr);
    EXPECT_EQ(aimed->counter, 1u);
    EXPECT_NEAR(aimed->x, 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(aimed->y, 1.5f);
    // The fighter stood at z = -39.75 after the Up frame and does not move in this one. The shot
    // starts there and has made one step of 0.5, giving -39.25. Placing before updating would
    // leave its model at -39.75.
    EXPECT_NEAR(aimed->z, -39.25f, 1e-5);
    D3DXMATRIX placed;
    D3DXMatrixTranslation(&placed, aimed->x, aimed->y, aimed->z);
    ExpectMatrixNear(*aimed->model->GetTranslationMatrix(), placed, 0.0f);
}

TEST_F(BattleSceneTest, EscEndsTheBattleWithoutDrawing) {
    StartBattle(0, 0);
    device_.ClearCalls();
    // Up is held as well, to show that Esc wins before any movement. GameFrame is called directly
    // because its return value of -1 is the point. The unchanged opponent step and empty shot list
    // show that the opponent did not act either.
    held_ = {DIK_ESCAPE, DIK_UP};
    EXPECT_EQ(GameFrame(), -1);
    EXPECT_TRUE(device_.Texts("BeginScene").empty());
    EXPECT_TRUE(device_.Texts("Present").empty());
    EXPECT_FLOAT_EQ(fighters[0]->z, -40.0f);
    EXPECT_EQ(opponentStep, 0);
    EXPECT_EQ(shotList->used, 0u);
}

TEST_F(BattleSceneTest, AShotIsRemovedInTheFrameItsUpdateFindsItDead) {
    StartBattle(0, 0);
    Shot* dying = new Shot;
    Shot* last = new Shot;
    // A shot whose counter already equals the lifetime dies in its next update. One frame below,
    // the counter reaches the lifetime and the shot still survives that frame.
    dying->counter = Shot::kLifetime;
    last->counter = Shot::kLifetime - 1;
    Shot* lastSlot = new Shot;
    lastSlot->counter = Shot::kLifetime;
    shotList->slots[2000] = dying;
    shotList->slots[2001] = last;
    shotList->slots[2047] = lastSlot;
    // The slots were written directly, so the count has to follow by hand.
    shotList->used += 3;

    EXPECT_TRUE(Frame({}));

    EXPECT_EQ(shotList->Get(2000), nullptr);
    EXPECT_EQ(shotList->Get(2047), nullptr) << "the last slot is visited too";
    ASSERT_EQ(shotList->Get(2001), last);
    EXPECT_EQ(last->counter, Shot::kLifetime);
    EXPECT_FALSE(last->state.IsSet(ShotDead));
    // Three shots were added and two of them removed, which leaves one beside the 13 the opponent
    // fired.
    EXPECT_EQ(shotList->used, 13u + 1u);
}

TEST_F(BattleSceneTest, TheLibraryIsOneUnturnedModelBelowTheFloor) {
    StartBattle(0, 0);
    ASSERT_EQ(stageCount, 1u);
    ASSERT_NE(stageModels, nullptr);
    ASSERT_NE(stageModels[0], nullptr);
    EXPECT_EQ(stageModels[0]->motionTable, stageTables[0]);
    // Ten frames are run so that an offset or turn that added up from frame to frame would show
    // against the exact comparison below.
    for (int frame = 0; frame < 10; ++frame) {
        Frame({});
    }
    D3DXMATRIX expected;
    D3DXMatrixTranslation(&expected, 0.0f, -10.0f, 0.0f);
    ExpectMatrixNear(*stageModels[0]->GetTranslationMatrix(), expected, 0.0f);
    D3DXMATRIX rotation;
    D3DXMatrixIdentity(&expected);
    ExpectMatrixNear(*stageModels[0]->GetRotationMatrix(&rotation), expected, 0.0f);
}

TEST_F(BattleSceneTest, TheStageIsLitAndTheFightersAreNot) {
    StartBattle(0, 0);
    device_.ClearCalls();
    EXPECT_TRUE(Frame({}));

    const std::vector<std::string> texts = device_.Texts();
    const auto clear = std::find(texts.begin(), texts.end(), "Clear(0, 0, 3, 4278190080, 1, 0)");
    // Each search starts where the previous one ended, which tests the order as well as the
    // presence: clear, lighting on, lighting off. If one is missing, the later searches start at
    // the end and the expectations fail without reading past it.
    const auto lit = std::find(clear, texts.end(), "SetRenderState(137, 1)");
    const auto unlit = std::find(lit, texts.end(), "SetRenderState(137, 0)");
    EXPECT_NE(clear, texts.end());
    EXPECT_NE(lit, texts.end()) << "the stage model switches lighting on";
    // Searched only between the two lighting calls, so the ambient colour has to be set while
    // lighting is on.
    EXPECT_NE(std::find(lit, unlit, "SetRenderState(139, 4294967295)"), unlit) << "white ambient light";
    EXPECT_NE(unlit, texts.end()) << "the fighters are drawn unlit";

    const D3DLIGHT9 light = LastData<D3DLIGHT9>("SetLight");
    EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(light.Direction.x, 0.0f);
    // The direction has unit length, 0.5 + 0.5 = 1, and points equally towards +y and +z.
    EXPECT_FLOAT_EQ(light.Direction.y, 0.70710677f);
    EXPECT_FLOAT_EQ(light.Direction.z, 0.70710677f);
    EXPECT_EQ(light.Diffuse.r, 1.0f);
    EXPECT_EQ(light.Diffuse.g, 1.0f);
    EXPECT_EQ(light.Diffuse.b, 1.0f);
}

TEST_F(BattleSceneTest, TheNamePlateIsDrawnLastOverEverything) {
    StartBattle(0, 0);
    device_.ClearCalls();
    EXPECT_TRUE(Frame({}));

    const std::vector<DeviceCall>& calls = device_.Calls();
    const void* plate = plateTextures[0]->GetTexture();
    const auto plateSet = std::find_if(calls.begin(), calls.end(), [&](const DeviceCall& call) {
        return call.method == "SetTexture" && call.Pointer(1) == plate;
    });
    ASSERT_NE(plateSet, calls.end());
    // Matches any device method whose name starts with Draw, whichever kind of primitive call the
    // object uses.
    const auto IsDraw = [](const DeviceCall& call) { return call.method.compare(0, 4, "Draw") == 0; };
    // The stage, both fighters and the opponent's first shots come before it; one sprite draw after.
    EXPECT_GE(std::count_if(calls.begin(), plateSet, IsDraw), 3 + 13);
    // The range starts at the SetTexture call itself, which is not a draw, so the count is one
    // only if nothing is drawn after the plate's sprite.
    EXPECT_EQ(std::count_if(plateSet, calls.end(), IsDraw), 1);
}

TEST_F(BattleSceneTest, TheOutdoorSkyTurnsAQuarterIn2500Frames) {
    StartBattle(1, 0);
    ASSERT_EQ(stageCount, 2u);
    // Ground and sky each have their own chain, which is followed here from both ends: the model
    // uses a motion table, its single entry names the mesh, and the mesh plays the segments.
    for (uint32_t i = 0; i < 2; ++i) {
        ASSERT_NE(stageSegments[i], nullptr);
        EXPECT_EQ(stageSegments[i]->count, 1u);
        EXPECT_EQ(stageSegments[i]->tick, 0.008);
        EXPECT_EQ(stageSegments[i]->endTimes[0], 0.0);
        EXPECT_EQ(stageSegments[i]->repeatCounts[0], 0u);
        ASSERT_NE(stageMeshes[i], nullptr);
        EXPECT_NE(stageMeshes[i]->rootFrame, nullptr);
        EXPECT_EQ(stageMeshes[i]->segments, stageSegments[i]);
        EXPECT_EQ(stageMeshes[i]->texturesShared, 0) << "the stage loads the textures its file names";
        ASSERT_NE(stageModels[i], nullptr);
        EXPECT_EQ(stageModels[i]->motionTable, stageTables[i]);
        EXPECT_EQ(stageTables[i]->count, 1u);
        EXPECT_EQ(stageTables[i]->meshes[0], stageMeshes[i]);
        EXPECT_EQ(stageTables[i]->segmentIndices[0], 0u);
        EXPECT_EQ(stageTables[i]->current, 0u);
    }
    for (int frame = 0; frame < 2500; ++frame) {
        // Empties the call record each frame; otherwise it would grow over all 2500 frames.
        device_.ClearCalls();
        ASSERT_TRUE(Frame({}));
    }

    D3DXMATRIX rotation;
    D3DXMATRIX quarter;
    D3DXMatrixRotationY(&quarter, D3DX_PI / 2);
    // A quarter turn in 2500 frames is 90 / 2500 = 0.036 degrees per frame. The wider tolerance
    // leaves room for rounding that builds up, while the ground, which never turns, is compared
    // exactly.
    ExpectMatrixNear(*stageModels[1]->GetRotationMatrix(&rotation), quarter, 2e-3f);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    ExpectMatrixNear(*stageModels[0]->GetRotationMatrix(&rotation), identity, 0.0f);
    D3DXMATRIX below;
    D3DXMatrixTranslation(&below, 0.0f, -70.0f, 0.0f);
    ExpectMatrixNear(*stageModels[0]->GetTranslationMatrix(), below, 0.0f);
    ExpectMatrixNear(*stageModels[1]->GetTranslationMatrix(), below, 0.0f);
}

TEST_F(BattleSceneTest, TheDepthOrderUsesTheEyeOfThePreviousFrame) {
    StartBattle(0, 0);
    // Character A stands still at (0, 0, -40): first measured from the camera's starting eye at the
    // origin, then from the first frame's eye at (0, 5, -52).
    EXPECT_TRUE(Frame({}));
    EXPECT_NEAR(charAModel->GetCameraDistance(), 40.0f, 1e-4);
    EXPECT_TRUE(Frame({}));
    // From (0, 5, -52) to (0, 0, -40) the offsets are 5 and 12, so the distance is 13. It appears
    // only in the second frame because distances are measured before the camera moves; the other
    // order would give 13 at once.
    EXPECT_NEAR(charAModel->GetCameraDistance(), 13.0f, 1e-4);
}

TEST_F(BattleSceneTest, ADirectionThatLostStaysPendingAfterItsKeyIsReleased) {
    StartBattle(0, 0);
    EXPECT_TRUE(Frame({DIK_UP, DIK_DOWN}));
    EXPECT_NEAR(fighters[0]->z, -39.75f, 1e-5) << "Up wins";
    EXPECT_TRUE(Frame({}));
    EXPECT_NEAR(fighters[0]->z, -40.0f, 1e-5) << "the pending Down is taken";
    EXPECT_TRUE(Frame({}));
    // The pending Down was used up in the frame before, so a third frame without keys changes
    // nothing.
    EXPECT_NEAR(fighters[0]->z, -40.0f, 1e-5);
}

// The opponent's left is +x when the player has character A and -x when the player has B.
// Multiplying x by the sign lets one loop serve both.
struct OpponentCase {
    const char* name;
    int character;
    float sign;  // the opponent's x grows with this sign while it holds Left
};

void PrintTo(const OpponentCase& c, std::ostream* os) { *os << c.name; }

class BattleOpponentTest : public BattleSceneTest, public ::testing::WithParamInterface<OpponentCase> {};

// The script's first step ends in the first frame that finds the opponent 80 units out to its left.
TEST_P(BattleOpponentTest, TheOpponentLeavesItsFirstStepEightyUnitsToItsLeft) {
    const OpponentCase& c = GetParam();
    StartBattle(0, c.character);
    const Fighter* opponent = fighters[1];
    EXPECT_EQ(opponent, battleManager->fighters[1 - c.character]);
    int frame = 0;
    // The frame limit ends the loop if the script never leaves its first step; the check after the
    // loop then fails.
    while (opponentStep == 0 && frame < 700) {
        // Taken before the frame because the script tests the position the opponent had before
        // moving.
        const float before = opponent->x * c.sign;
        ASSERT_TRUE(Frame({}));
        ++frame;
        EXPECT_EQ(opponentStep, before >= 80.0f ? 1 : 0) << "frame " << frame << ", x before " << before;
    }
    EXPECT_EQ(opponentStep, 1);
    // Covering 80 units at 0.125 per frame takes 640 frames, and the next one is the first whose
    // test can see the limit reached.
    EXPECT_GE(frame, 641) << "0.125 per frame while firing";
    EXPECT_EQ(fighters[0]->x, 0.0f) << "the player's fighter is left alone";
}

INSTANTIATE_TEST_SUITE_P(Characters, BattleOpponentTest,
                         ::testing::Values(OpponentCase{"PlayerOnA", 0, 1.0f}, OpponentCase{"PlayerOnB", 1, -1.0f}),
                         [](const ::testing::TestParamInfo<OpponentCase>& info) {
                             return std::string(info.param.name);
                         });

struct MissingStageCase {
    const char* name;
    int stage;
    int missingModel;  // -1: the whole model array is missing
};

void PrintTo(const MissingStageCase& c, std::ostream* os) { *os << c.name; }

class BattleMissingStageTest : public BattleSceneTest, public ::testing::WithParamInterface<MissingStageCase> {};

// A stage object that could not be made is skipped when placing and drawing.
TEST_P(BattleMissingStageTest, TheBattleRunsOnWithoutIt) {
    const MissingStageCase& c = GetParam();
    StartBattle(c.stage, 0);
    if (c.missingModel < 0) {
        // stageCount is left as it was, so the battle has to check the pointers and cannot rely on
        // the count.
        for (uint32_t i = 0; i < stageCount; ++i) {
            delete stageModels[i];
        }
        delete[] stageModels;
        stageModels = nullptr;
    } else {
        delete stageModels[c.missingModel];
        // Cleared after the delete so that neither the frames below nor the clean-up can reach the
        // freed model.
        stageModels[c.missingModel] = nullptr;
    }
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(Frame({}));
    }
    // Only the outdoor stage has a second object. It must still be placed at its usual height,
    // which shows that the gap does not end the loop over the stage objects.
    if (c.missingModel >= 0 && stageCount == 2) {
        const ModelObject* other = stageModels[1 - c.missingModel];
        D3DXMATRIX below;
        D3DXMatrixTranslation(&below, 0.0f, -70.0f, 0.0f);
        ExpectMatrixNear(*other->GetTranslationMatrix(), below, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BattleMissingStageTest,
    ::testing::Values(MissingStageCase{"LibraryModel", 0, 0}, MissingStageCase{"LibraryModels", 0, -1},
                      MissingStageCase{"OutdoorGround", 1, 0}, MissingStageCase{"OutdoorSky", 1, 1},
                      MissingStageCase{"OutdoorModels", 1, -1}),
    [](const ::testing::TestParamInfo<MissingStageCase>& info) { return std::string(info.param.name); });

TEST_F(BattleSceneTest, AnUnknownStageLoadsNothing) {
    menuCursor = 2;
    currentScene = Scene::StageLoad;
    // Called directly to see the return value: an unknown stage is no error, and the game still
    // moves on to the character menu, with a stage count of 0.
    EXPECT_EQ(SceneStageLoad(), 0);
    EXPECT_EQ(currentScene, Scene::CharMenuLoad);
    EXPECT_EQ(stageCount, 0u);
}

}  // namespace
