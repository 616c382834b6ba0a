#include "Camera.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance = 1e-6f) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual.m[i][j], expected.m[i][j], tolerance) << "element " << i + 1 << j + 1;
}

D3DXMATRIX Billboard(const Camera& camera) {
    D3DXMATRIX m;
    return *camera.GetBillboardMatrix(&m);
}

TEST(CameraTest, WithoutDeviceEverySendReportsMinusOneButStillStores) {
    Camera camera(nullptr);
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
    const D3DXMATRIX expected(-1, 0, 0, 0, 0, 0.894427f, 0.447214f, 0, 0, 0.447214f, -0.894427f, 0, 0, 0, 0, 1);
    ExpectNear(Billboard(camera), expected);
    EXPECT_EQ(*camera.GetEye(), D3DXVECTOR3(0, 5, -10));

    camera.LookAt(7, 3, 2, 7, -2, 12, 0, 1, 0);  // the same direction from elsewhere
    ExpectNear(Billboard(camera), expected);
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
    EXPECT_EQ(b._41, 0.0f);
    EXPECT_EQ(b._44, 1.0f);
}

}  // namespace
