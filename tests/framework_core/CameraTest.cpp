/*
 * Checks the camera's matrices and what it sends to the device. SetView and LookAt store the eye
 * and derive the billboard matrix from the view; these are kept whether or not a device is present
 * or accepts the call. The first group of tests works without a device and looks only at the
 * stored values, the second reads the calls recorded by a TestDevice. Results are compared exactly
 * where the same D3DX function gives the expected value, and within a tolerance where it is
 * written out.
 */
#include "Camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DeviceCalls.h"
#include "MathExpect.h"

namespace {

// GetBillboardMatrix returns the pointer it was given, so the result can be copied from it
// directly; for null it returns null.
D3DXMATRIX Billboard(const Camera& camera) {
    D3DXMATRIX m;
    return *camera.GetBillboardMatrix(&m);
}

TEST(CameraTest, WithoutDeviceEverySendReportsMinusOneButStillStores) {
    Camera camera(nullptr);
    // The -1 says that nothing was sent. It does not mean that the values were dropped, as the eye
    // below shows.
    EXPECT_EQ(camera.SetViewport(0, 0, 800, 600, 0, 1), -1);
    EXPECT_EQ(camera.SetProjection(0.785f, 4.0f / 3.0f, 1, 1000), -1);
    EXPECT_EQ(camera.SetView(D3DXVECTOR3(0, 0, -5), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 1, 0)), -1);
    EXPECT_EQ(camera.LookAt(1, 2, 3, 0, 0, 0, 0, 1, 0), -1);
    EXPECT_EQ(*camera.GetEye(), D3DXVECTOR3(1, 2, 3));
    EXPECT_EQ(camera.Init(nullptr), -1);
    EXPECT_EQ(*camera.GetEye(), D3DXVECTOR3(1, 2, 3));  // unchanged by the refused Init
}

TEST(CameraTest, FreshCameraHasItsEyeAtTheOriginAndAnIdentityBillboard) {
    Camera camera(nullptr);
    EXPECT_EQ(*camera.GetEye(), D3DXVECTOR3(0, 0, 0));
    D3DXMATRIX identity;
    EXPECT_EQ(Billboard(camera), *D3DXMatrixIdentity(&identity));
    EXPECT_EQ(camera.GetBillboardMatrix(nullptr), nullptr);
}

TEST(CameraTest, BillboardFacesTheEye) {
    Camera camera(nullptr);
    D3DXMATRIX out;
    EXPECT_EQ(camera.GetBillboardMatrix(&out), &out);
    camera.LookAt(0, 5, -10, 0, 0, 0, 0, 1, 0);
    // The rows are the directions of the local axes. Looking from (0, 5, -10) to the origin, the
    // view direction is (0, -0.447, 0.894); the third row is its opposite and points back at the
    // eye. The second row is the view's up, and the first is minus its right, which keeps the
    // matrix a pure rotation.
    const D3DXMATRIX expected(-1, 0, 0, 0, 0, 0.894427f, 0.447214f, 0, 0, 0.447214f, -0.894427f, 0, 0, 0, 0, 1);
    ExpectMatrixNear(Billboard(camera), expected);
    EXPECT_EQ(*camera.GetEye(), D3DXVECTOR3(0, 5, -10));

    // The target minus the eye is again (0, -5, 10), so only the eye may differ.
    camera.LookAt(7, 3, 2, 7, -2, 12, 0, 1, 0);  // the same direction from elsewhere
    ExpectMatrixNear(Billboard(camera), expected);
    EXPECT_EQ(*camera.GetEye(), D3DXVECTOR3(7, 3, 2));
}

TEST(CameraTest, BillboardTurnsLocalAxesTowardsTheViewer) {
    Camera camera(nullptr);
    camera.LookAt(10, 0, 0, 0, 0, 0, 0, 1, 0);
    const D3DXMATRIX b = Billboard(camera);
    const D3DXVECTOR3 localZ(0, 0, 1), localX(1, 0, 0), localY(0, 1, 0);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &localZ, &b);  // +z points at the viewer
    EXPECT_NEAR(out.x, 1.0f, 1e-6f);
    D3DXVec3TransformNormal(&out, &localY, &b);  // +y along the view's up
    EXPECT_NEAR(out.y, 1.0f, 1e-6f);
    D3DXVec3TransformNormal(&out, &localX, &b);  // +x to the viewer's left: facing -x, right is +z
    EXPECT_NEAR(out.z, -1.0f, 1e-6f);
    // The fourth row has no translation, so the matrix turns a model without moving it.
    EXPECT_EQ(b._41, 0.0f);
    EXPECT_EQ(b._44, 1.0f);
}

TEST(CameraDeviceTest, SendsWhatItHasJustComputed) {
    TestDevice device;
    Camera camera(device.Get());
    EXPECT_EQ(camera.SetViewport(10, 20, 640, 480, 0.0f, 1.0f), 0);
    EXPECT_EQ(camera.SetProjection(0.785f, 4.0f / 3.0f, 1.0f, 1000.0f), 0);
    EXPECT_EQ(camera.SetView(D3DXVECTOR3(0, 5, -10), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 1, 0)), 0);
    // Transform 3 is the projection and 2 the view. Summaries leaves the calls recorded, unlike
    // Take, because their data is read below.
    EXPECT_THAT(Summaries(device), ::testing::ElementsAre("SetViewport", "SetTransform(3)", "SetTransform(2)"));

    const D3DVIEWPORT9 viewport = device.Calls()[0].Data<D3DVIEWPORT9>();
    EXPECT_EQ(viewport.X, 10u);
    EXPECT_EQ(viewport.Y, 20u);
    EXPECT_EQ(viewport.Width, 640u);
    EXPECT_EQ(viewport.Height, 480u);
    EXPECT_EQ(viewport.MinZ, 0.0f);
    EXPECT_EQ(viewport.MaxZ, 1.0f);
    D3DXMATRIX expected;
    D3DXMatrixPerspectiveFovLH(&expected, 0.785f, 4.0f / 3.0f, 1.0f, 1000.0f);
    // An exact comparison works because the same D3DX function gets the same arguments.
    EXPECT_EQ(D3DXMATRIX(device.Calls()[1].Data<D3DMATRIX>()), expected);
    const D3DXVECTOR3 eye(0, 5, -10), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&expected, &eye, &at, &up);
    EXPECT_EQ(D3DXMATRIX(device.Calls()[2].Data<D3DMATRIX>()), expected);
}

TEST(CameraDeviceTest, LookAtSendsOnlyTheViewAndReturnsItsResult) {
    TestDevice device;
    Camera camera(device.Get());
    EXPECT_EQ(camera.LookAt(0, 5, -10, 0, 0, 0, 0, 1, 0), 0);
    EXPECT_THAT(Take(device), ::testing::ElementsAre("SetTransform(2)"));

    device.Fail("SetTransform", D3DERR_INVALIDCALL);
    // The device's error code is passed on, but the eye and billboard already belong to the new
    // view. From (10, 0, 0) the local z axis turns to +x and the local x axis to -z.
    EXPECT_EQ(camera.LookAt(10, 0, 0, 0, 0, 0, 0, 1, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(*camera.GetEye(), D3DXVECTOR3(10, 0, 0));
    ExpectMatrixNear(Billboard(camera), D3DXMATRIX(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1));
    EXPECT_EQ(camera.SetProjection(1, 1, 1, 10), D3DERR_INVALIDCALL);
}

TEST(CameraDeviceTest, InitAgainKeepsOnlyTheBillboard) {
    TestDevice device;
    Camera camera(device.Get());
    camera.LookAt(0, 5, -10, 0, 0, 0, 0, 1, 0);
    const D3DXMATRIX billboard = Billboard(camera);
    EXPECT_EQ(camera.Init(nullptr), -1);  // refused: the device stays
    EXPECT_EQ(*camera.GetEye(), D3DXVECTOR3(0, 5, -10));
    // A successful Init puts the eye back at the origin but leaves the billboard from the last
    // view, so the two do not match until the next SetView or LookAt.
    EXPECT_EQ(camera.Init(device.Get()), 0);
    EXPECT_EQ(*camera.GetEye(), D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(Billboard(camera), billboard);
    // Cleared so that the single call counted below is the viewport's.
    device.ClearCalls();
    EXPECT_EQ(camera.SetViewport(0, 0, 640, 480, 0, 1), 0);
    EXPECT_EQ(device.Calls().size(), 1u);
}

}  // namespace
