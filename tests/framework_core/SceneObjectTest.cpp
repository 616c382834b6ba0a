/*
 * Checks how a SceneObject builds its world matrix from separate scale, rotation and translation
 * parts, each with its own flag, and how it measures its distance to a camera. The parts change
 * independently, and GetWorldMatrix multiplies those switched on in the order scale, rotation,
 * translation. The distance is a stored value that UpdateCameraDistance renews, which needs a
 * camera set first. The last test checks how making and deleting an object affects the caches
 * behind LightState and BlendState.
 */
#include "SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DeviceCalls.h"
#include "MathExpect.h"

namespace {

D3DXMATRIX Identity() {
    D3DXMATRIX m;
    // The D3DX functions return the pointer they were given; dereferencing it copies the matrix
    // before the local goes away.
    return *D3DXMatrixIdentity(&m);
}

D3DXMATRIX World(const SceneObject& object) {
    D3DXMATRIX m;
    return *object.GetWorldMatrix(&m);
}

D3DXMATRIX Rotation(const SceneObject& object) {
    D3DXMATRIX m;
    return *object.GetRotationMatrix(&m);
}

TEST(SceneObjectTest, FreshObject) {
    SceneObject object;
    EXPECT_EQ(object.Draw(), -1);
    EXPECT_EQ(object.UpdateCameraDistance(), -1);
    EXPECT_EQ(object.GetCameraDistance(), 0.0f);
    EXPECT_EQ(object.GetCamera(), nullptr);
    EXPECT_EQ(object.IsTranslateEnabled(), 1);
    EXPECT_EQ(object.IsScaleEnabled(), 1);
    EXPECT_EQ(object.IsRotateEnabled(), 1);
    EXPECT_EQ(World(object), Identity());
    EXPECT_EQ(Rotation(object), Identity());
    EXPECT_EQ(*object.GetTranslationMatrix(), Identity());
    EXPECT_EQ(*object.GetScaleMatrix(), Identity());
    EXPECT_EQ(object.GetRotationMatrix(nullptr), nullptr);
    EXPECT_EQ(object.GetWorldMatrix(nullptr), nullptr);
    object.Advance(0.0125);
}

TEST(SceneObjectTest, TurnsAreAboutFixedAxesAfterEarlierTurns) {
    SceneObject object;
    object.RotateY(90, 1);
    object.RotateZ(90, 1);
    // D3DX treats vectors as rows, so the second row is where +y goes: the y turn leaves it and
    // the z turn takes it to -x. Turns about the object's own axes would give +z instead.
    ExpectMatrixNear(Rotation(object), D3DXMATRIX(0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1));
    // Local +y ends on world -x.
    const D3DXVECTOR3 up(0, 1, 0);
    D3DXVECTOR3 out;
    const D3DXMATRIX world = World(object);
    D3DXVec3TransformNormal(&out, &up, &world);
    EXPECT_NEAR(out.x, -1.0f, 1e-6f);
}

TEST(SceneObjectTest, TurnsAddUpAndUndo) {
    SceneObject twice, once, undone;
    twice.RotateY(30, 1);
    twice.RotateY(30, 1);
    once.RotateY(60, 1);
    ExpectMatrixNear(Rotation(twice), Rotation(once));
    undone.RotateY(30, 1);
    undone.RotateY(30, -1);
    ExpectMatrixNear(Rotation(undone), Identity());
    undone.RotateZ(45, 1);
    undone.ResetOrientation();
    EXPECT_EQ(Rotation(undone), Identity());
}

TEST(SceneObjectTest, DegreesUseTheFloatNearestPiOver180) {
    const float radiansPerDegree = 0.017453292f;  // not 3.1415925 / 180
    const D3DXVECTOR3 y(0, 1, 0);
    for (float degrees : {180.0f, 90.0f, 0.036f}) {
        SceneObject object;
        object.RotateY(degrees, 1);
        D3DXQUATERNION q;
        // The angle is converted in float and the matrices are compared without tolerance, so a
        // slightly different constant in RotateY shows up.
        D3DXQuaternionRotationAxis(&q, &y, degrees * radiansPerDegree);
        D3DXMATRIX expected;
        EXPECT_EQ(Rotation(object), *D3DXMatrixRotationQuaternion(&expected, &q)) << degrees;
    }
}

TEST(SceneObjectTest, WorldMatrixScalesThenTurnsThenMoves) {
    SceneObject object;
    object.SetScale(2, 1, 1);
    object.RotateY(90, 1);
    object.SetPosition(10, 0, 0);
    const D3DXVECTOR3 x(1, 0, 0);
    D3DXVECTOR3 out;
    const D3DXMATRIX world = World(object);
    D3DXVec3TransformCoord(&out, &x, &world);
    // x = 1 is scaled to 2, the 90 degree turn about y takes it to z = -2, and the move adds 10 to
    // x.
    EXPECT_NEAR(out.x, 10.0f, 1e-6f);
    EXPECT_NEAR(out.y, 0.0f, 1e-6f);
    EXPECT_NEAR(out.z, -2.0f, 1e-6f);
}

TEST(SceneObjectTest, FlagsSwitchTheTransformFactors) {
    SceneObject object;
    object.SetScale(2, 3, 4);
    object.RotateY(30, 1);
    object.SetPosition(5, 6, 7);
    D3DXMATRIX s, r, t;
    D3DXMatrixScaling(&s, 2, 3, 4);
    object.GetRotationMatrix(&r);
    D3DXMatrixTranslation(&t, 5, 6, 7);
    struct Case {
        BYTE translate, scale, rotate;
        D3DXMATRIX expected;
    };
    // In the last case 2 switches translation on just as 1 does, and the getter must hand back the
    // 2 unchanged.
    const Case cases[] = {
        {1, 1, 1, s * r * t}, {0, 0, 0, Identity()}, {1, 1, 0, s * t}, {0, 1, 1, s * r}, {1, 0, 1, r * t}, {2, 0, 0, t},
    };
    for (const Case& c : cases) {
        object.SetTransformFlags(c.translate, c.scale, c.rotate);
        EXPECT_EQ(object.IsTranslateEnabled(), c.translate);
        ExpectMatrixNear(World(object), c.expected, 1e-5f);
    }
    object.SetAllTransformFlags(0);
    EXPECT_EQ(World(object), Identity());
    // Switching a flag off keeps its part, so the earlier turn is back at once.
    object.SetRotateEnabled(1);
    ExpectMatrixNear(World(object), r);
}

TEST(SceneObjectTest, CameraDistanceIsMeasuredFromTheLastPosition) {
    Camera camera(nullptr);
    camera.LookAt(0, 0, 0, 0, 0, 1, 0, 1, 0);
    SceneObject object;
    EXPECT_EQ(object.SetCamera(nullptr), -1);
    EXPECT_EQ(object.SetCamera(&camera), 0);
    EXPECT_EQ(object.GetCamera(), &camera);
    EXPECT_EQ(object.SetCamera(nullptr), -1);
    EXPECT_EQ(object.GetCamera(), &camera);

    object.SetPosition(3, 4, 0);
    // Resetting clears the matrix but not the position used for the distance, so (3, 4, 0) is
    // still 5 from the eye at the origin.
    object.ResetTransform();
    EXPECT_EQ(object.UpdateCameraDistance(), 0);
    EXPECT_EQ(object.GetCameraDistance(), 5.0f);
    EXPECT_EQ(World(object), Identity());

    // The eye now differs from (3, 4, 0) by 12 in z alone.
    camera.LookAt(3, 4, 12, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(object.GetCameraDistance(), 5.0f);  // only an update measures again
    EXPECT_EQ(object.UpdateCameraDistance(), 0);
    EXPECT_EQ(object.GetCameraDistance(), 12.0f);
}

TEST(SceneObjectTest, SetScaleTouchesNothingElse) {
    Camera camera(nullptr);
    SceneObject object;
    object.SetCamera(&camera);
    object.SetPosition(3, 4, 0);
    object.RotateY(30, 1);
    object.UpdateCameraDistance();
    const D3DXMATRIX rotation = Rotation(object);
    const D3DXMATRIX translation = *object.GetTranslationMatrix();
    object.SetScale(2);
    D3DXMATRIX s;
    EXPECT_EQ(*object.GetScaleMatrix(), *D3DXMatrixScaling(&s, 2, 2, 2));
    EXPECT_EQ(Rotation(object), rotation);
    EXPECT_EQ(*object.GetTranslationMatrix(), translation);
    EXPECT_EQ(object.GetCameraDistance(), 5.0f);
    object.ResetScale();
    EXPECT_EQ(*object.GetScaleMatrix(), Identity());
}

TEST(SceneObjectTest, ResetKeepsNothingButTheBlocks) {
    Camera camera(nullptr);
    SceneObject object;
    object.SetCamera(&camera);
    object.SetPosition(3, 4, 0);
    object.UpdateCameraDistance();
    object.SetAllTransformFlags(0);
    object.SetScale(3);
    object.RotateZ(10, 1);
    object.Reset();
    EXPECT_EQ(object.GetCamera(), nullptr);
    EXPECT_EQ(object.GetCameraDistance(), 0.0f);
    EXPECT_EQ(object.IsScaleEnabled(), 1);
    EXPECT_EQ(World(object), Identity());
    // Reset has dropped the camera, so there is nothing to measure from.
    EXPECT_EQ(object.UpdateCameraDistance(), -1);
}

// Reports its own destruction through a flag outside the object, which can still be read after the
// delete. The flag isn't owned and must outlive the object.
class DestructionSpy : public SceneObject {
public:
    explicit DestructionSpy(bool* destroyed) : destroyed_(destroyed) {}
    ~DestructionSpy() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

TEST(SceneObjectTest, DestroyingThroughTheBaseRunsTheSubclassDestructor) {
    bool destroyed = false;
    SceneObject* object = new DestructionSpy(&destroyed);
    // The pointer has the base type, so the subclass destructor runs only because the base one is
    // virtual.
    delete object;
    EXPECT_TRUE(destroyed);
}

TEST(SceneObjectCacheTest, ConstructionResetsBothCachesDestructionOnlyTheLightOnes) {
    TestDevice device;
    LightState light;
    BlendState blend;
    light.Init(device.Get());
    blend.Init(device.Get());
    light.Apply();
    blend.Apply();
    // Applied twice so that calls a second Apply may still make are out of the way before the
    // record is cleared.
    blend.Apply();
    device.ClearCalls();

    SceneObject* object = new SceneObject;
    light.Apply();
    blend.Apply();
    // 27 is D3DRS_ALPHABLENDENABLE, the call that shows the blend cache was reset; it must be
    // absent after the delete below.
    EXPECT_THAT(Take(device), ::testing::ElementsAre("SetRenderState(137, 1)", "LightEnable(0, 1)", "SetLight(0)",
                                                     "SetRenderState(139, 0)", "SetRenderState(27, 0)"));
    blend.Apply();
    device.ClearCalls();

    delete object;
    light.Apply();
    blend.Apply();
    EXPECT_THAT(Take(device), ::testing::ElementsAre("SetRenderState(137, 1)", "LightEnable(0, 1)", "SetLight(0)",
                                                     "SetRenderState(139, 0)"));
}

}  // namespace
