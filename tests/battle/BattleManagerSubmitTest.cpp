/*
 * Checks what one call of Submit leaves behind: the transforms and states written into a fighter's
 * model and the shots' boards, and the order in which the queue then draws them. The fixture wires
 * one fighter and an eight-slot shot list to a manager, with the camera's eye at the origin, so an
 * object's camera distance is the length of its position. A test sets up the scene, calls Submit,
 * reads the transforms, and then calls DrawAll, which makes the recording objects append
 * themselves to a shared list. That list outlives a single test, so the fixture's constructor
 * empties it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <d3dx9math.h>

#include "BattleManager.h"
#include "BoardObject.h"
#include "Camera.h"
#include "DrawQueue.h"
#include "Fighter.h"
#include "Shot.h"
#include "ShotList.h"
#include "TestDevice.h"
#include "Texture.h"
#include "TextureRegion.h"

namespace {

std::vector<const SceneObject*> drawOrder;

// Scene objects that note the order in which the queue draws them.
class RecordingModel : public SceneObject {
public:
    int Draw() override {
        drawOrder.push_back(this);
        return 0;
    }
};

// Unlike the recording model, this one also runs the real board drawing, because the spin test
// reads the render states that it sends to the device.
class RecordingBoard : public BoardObject {
public:
    RecordingBoard(IDirect3DDevice9* device, Camera* camera, TextureRegion* region)
        : BoardObject(device, camera, region, 0.5f, 0.5f) {}
    int Draw() override {
        drawOrder.push_back(this);
        return BoardObject::Draw();
    }
};

void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-5) << "row " << r << " column " << c;
        }
    }
}

class SubmitTest : public ::testing::Test {
protected:
    SubmitTest() {
        drawOrder.clear();
        camera.LookAt(0, 0, 0, 0, 0, 1, 0, 1, 0);
        list.Init(8);
        manager.Init(2, &queue, &list);
        fighter.Init(&list, nullptr);
        // Fighter::Init nulls model and modelRef, so both have to be assigned after it.
        fighter.model = &model;
        fighter.modelRef = 1;
        model.SetCamera(&camera);
        manager.SetFighter(0, &fighter);
    }

    // A shot at (x, y, z) of the given age in slot i.
    RecordingBoard* PutShot(uint32_t i, float x, float y, float z, uint32_t age) {
        // Writes straight into the slot array, so a test can choose the slot, and therefore has to
        // raise the used count itself. The age is set after Init, so nothing Init does to the
        // counter can change it.
        auto* board = new RecordingBoard(device.Get(), &camera, &region);
        Shot* shot = new Shot;
        shot->Init(board, x, y, z, 0.5f, 0.0f);
        shot->counter = age;
        list.slots[i] = shot;
        ++list.used;
        return board;
    }

    // Members are built in this order and destroyed in reverse: the device has to precede the
    // camera and texture that take it, and the texture the region that points to it.
    TestDevice device;
    Camera camera{device.Get()};
    Texture texture{device.Get()};
    TextureRegion region{&texture, 0, 0, 64, 64};
    DrawQueue queue{64};
    ShotList list;
    RecordingModel model;
    Fighter fighter;
    BattleManager manager;
};

TEST_F(SubmitTest, PlacesTheFighterModelWithItsFacing) {
    fighter.SetPosition(3.0f, 1.0f, 4.0f);
    // Angle and facing differ on purpose: the expected matrix uses 30 degrees, so it fails if the
    // model is turned by the angle. The earlier turn about z must vanish as well.
    fighter.angle = 90.0f;
    fighter.facing = 30.0f;
    model.RotateZ(45.0f, 1.0f);

    manager.Submit();

    D3DXMATRIX translation;
    D3DXMatrixTranslation(&translation, 3.0f, 1.0f, 4.0f);
    ExpectMatrixNear(*model.GetTranslationMatrix(), translation);
    D3DXMATRIX rotation;
    D3DXMATRIX expected;
    D3DXMatrixRotationY(&expected, 30.0f * 0.017453292f);
    ExpectMatrixNear(*model.GetRotationMatrix(&rotation), expected);
    // The eye is at the origin, so the distance is sqrt(9 + 1 + 16) = sqrt(26).
    EXPECT_NEAR(model.GetCameraDistance(), std::sqrt(26.0f), 1e-5);
    queue.DrawAll();
    EXPECT_EQ(drawOrder, (std::vector<const SceneObject*>{&model}));
}

TEST_F(SubmitTest, AFighterWithoutBorrowedModelIsNotQueued) {
    // The model pointer stays set; a zero modelRef alone must keep the fighter out of the queue.
    fighter.modelRef = 0;
    manager.Submit();
    queue.DrawAll();
    EXPECT_TRUE(drawOrder.empty());
}

// The spin is 5 degrees per frame of age: 1 gives 5, 72 gives a full turn of 360, and 600 gives
// 3000, which is eight turns and 120 degrees.
struct SpinCase {
    uint32_t age;
    float degrees;
};

class SubmitSpinTest : public SubmitTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SubmitSpinTest, ResetsAndPlacesEachShotForTheBillboardDraw) {
    RecordingBoard* board = PutShot(0, 1.0f, 1.5f, -2.0f, GetParam().age);
    // Settings that the submission must replace.
    board->SetAllTransformFlags(0);
    board->SetScale(3.0f);
    board->RotateY(20.0f, 1.0f);
    board->SetBillboard(0);
    board->lightState.SetLighting(1);
    board->lightState.SetLight0Enable(1);
    board->blendState.Set(0, D3DBLEND_ONE, D3DBLEND_ZERO);
    // Keeps the fighter's model out of the queue, so the draw below involves the board alone.
    fighter.modelRef = 0;

    manager.Submit();

    EXPECT_EQ(board->billboard, 1);
    EXPECT_EQ(board->IsTranslateEnabled(), 1);
    EXPECT_EQ(board->IsScaleEnabled(), 1);
    EXPECT_EQ(board->IsRotateEnabled(), 1);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    ExpectMatrixNear(*board->GetScaleMatrix(), identity);
    D3DXMATRIX spin;
    D3DXMATRIX rotation;
    D3DXMatrixRotationZ(&spin, GetParam().degrees * 0.017453292f);
    ExpectMatrixNear(*board->GetRotationMatrix(&rotation), spin);
    D3DXMATRIX translation;
    D3DXMatrixTranslation(&translation, 1.0f, 1.5f, -2.0f);
    ExpectMatrixNear(*board->GetTranslationMatrix(), translation);
    EXPECT_NEAR(board->GetCameraDistance(), std::sqrt(1.0f + 2.25f + 4.0f), 1e-5);

    // Drawn unlit and blended with source alpha over inverse source alpha.
    device.ClearCalls();
    queue.DrawAll();
    EXPECT_EQ(drawOrder, (std::vector<const SceneObject*>{board}));
    for (const std::string& text : device.Texts("SetRenderState")) {
        EXPECT_NE(text, "SetRenderState(137, 1)") << "lighting stays off";
        EXPECT_NE(text, "SetRenderState(27, 0)") << "blending stays on";
    }
    // Light 0 was switched on above, so an empty list shows that the submission replaced the
    // board's light settings too.
    EXPECT_TRUE(device.Texts("LightEnable").empty());
    const std::vector<std::string> states = device.Texts("SetRenderState");
    EXPECT_NE(std::find(states.begin(), states.end(), "SetRenderState(19, 5)"), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), "SetRenderState(20, 6)"), states.end());
}

INSTANTIATE_TEST_SUITE_P(Ages, SubmitSpinTest,
                         ::testing::Values(SpinCase{1, 5.0f}, SpinCase{72, 360.0f}, SpinCase{600, 3000.0f}));

TEST_F(SubmitTest, QueuesTheFightersFirstThenTheShotsInSlotOrder) {
    // Everything at distance 5 from the eye: the draw order is the order of arrival.
    fighter.SetPosition(0.0f, 0.0f, 5.0f);
    // Slot 5 is filled before slot 2, so creation order and slot order disagree. Both shots are
    // exactly 5 away (3, 4, 5 triangles), which leaves only the order of arrival to decide.
    RecordingBoard* later = PutShot(5, 3.0f, 0.0f, 4.0f, 1);
    RecordingBoard* earlier = PutShot(2, 4.0f, 0.0f, 3.0f, 1);

    manager.Submit();
    queue.DrawAll();

    EXPECT_EQ(drawOrder, (std::vector<const SceneObject*>{&model, earlier, later}));
}

TEST_F(SubmitTest, FartherObjectsAreDrawnFirst) {
    // The fighter is queued first but is only 1 away, against 9 for the shot, so distance has to
    // override arrival order.
    fighter.SetPosition(0.0f, 0.0f, 1.0f);
    RecordingBoard* far = PutShot(0, 0.0f, 0.0f, 9.0f, 1);

    manager.Submit();
    queue.DrawAll();

    EXPECT_EQ(drawOrder, (std::vector<const SceneObject*>{far, &model}));
}

TEST_F(SubmitTest, AShotWithoutBillboardIsSkipped) {
    // This shot never went through Init and has no board, yet it occupies a slot and is counted.
    list.slots[3] = new Shot;
    ++list.used;
    fighter.modelRef = 0;
    manager.Submit();
    queue.DrawAll();
    EXPECT_TRUE(drawOrder.empty());
}

}  // namespace
