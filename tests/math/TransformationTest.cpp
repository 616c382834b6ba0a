/*
 * Checks the Direct3D helpers that build one matrix from scaling, rotation and translation, in 3D
 * and in 2D. The tests compare the result with a known or separately built matrix, or send chosen
 * points through it and compare where they land. A null argument drops its part of the
 * transformation, so a test can isolate the parts it is about.
 */
#include <d3dx9math.h>

#include <gtest/gtest.h>

#include "MathExpect.h"

namespace {

D3DXVECTOR3 Apply(const D3DXMATRIX& m, float x, float y, float z = 0) {
    const D3DXVECTOR3 v(x, y, z);
    D3DXVECTOR3 out;
    // The call returns the address of out, so the dereference copies the result before out goes
    // out of scope.
    return *D3DXVec3TransformCoord(&out, &v, &m);
}

TEST(TransformationTest, NullArgumentsGiveTheIdentity) {
    // Filling with 7 makes an element that the call fails to write show up as a difference from
    // the identity.
    D3DXMATRIX m(7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7), identity;
    D3DXMatrixIdentity(&identity);
    EXPECT_EQ(D3DXMatrixTransformation(&m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), &m);
    EXPECT_EQ(m, identity);
    EXPECT_EQ(D3DXMatrixTransformation2D(&m, nullptr, 0, nullptr, nullptr, 0, nullptr), &m);
    ExpectMatrixNear(m, identity, 0);
}

TEST(TransformationTest, ScaleRotateTranslate) {
    const D3DXVECTOR3 scaling(2, 3, 4), translation(5, 6, 7);
    const D3DXVECTOR3 axis(1, 1, 0);
    D3DXQUATERNION rotation;
    D3DXQuaternionRotationAxis(&rotation, &axis, 0.8f);
    D3DXMATRIX m, s, r, t;
    D3DXMatrixTransformation(&m, nullptr, nullptr, &scaling, nullptr, &rotation, &translation);
    D3DXMatrixScaling(&s, 2, 3, 4);
    D3DXMatrixRotationQuaternion(&r, &rotation);
    D3DXMatrixTranslation(&t, 5, 6, 7);
    // Vectors are rows here, so s * r * t scales first, then rotates, then moves.
    ExpectMatrixNear(m, s * r * t, 1e-6f);
}

TEST(TransformationTest, CentresAndScalingRotation) {
    const D3DXVECTOR3 scalingCenter(1, 1, 0), scaling(2, 1, 1), rotationCenter(0, 0, 5);
    const D3DXVECTOR3 z(0, 0, 1), y(0, 1, 0);
    D3DXQUATERNION scalingRotation, rotation;
    D3DXQuaternionRotationAxis(&scalingRotation, &z, D3DX_PI / 2);
    D3DXQuaternionRotationAxis(&rotation, &y, D3DX_PI / 2);
    D3DXMATRIX m;
    D3DXMatrixTransformation(&m, &scalingCenter, &scalingRotation, &scaling, nullptr, nullptr, nullptr);
    // Stretching by 2 along the turned x axis, which is world y, about (1, 1).
    ExpectVectorNear(Apply(m, 1, 2), D3DXVECTOR3(1, 3, 0));
    ExpectVectorNear(Apply(m, 3, 1), D3DXVECTOR3(3, 1, 0));
    D3DXMatrixTransformation(&m, nullptr, nullptr, nullptr, &rotationCenter, &rotation, nullptr);
    ExpectVectorNear(Apply(m, 0, 0, 5), D3DXVECTOR3(0, 0, 5));
    // The point lies 1 along x from the centre; the quarter turn about y takes that offset to -z,
    // so z becomes 5 - 1 = 4.
    ExpectVectorNear(Apply(m, 1, 0, 5), D3DXVECTOR3(0, 0, 4));
}

TEST(TransformationTest, Transformation2D) {
    struct Case {
        D3DXVECTOR2 point;
        D3DXVECTOR3 expected;
    };
    // Scale by (2, 3), turn 90 degrees about (1, 0), move by (10, 20).
    const D3DXVECTOR2 scaling(2, 3), rotationCenter(1, 0), translation(10, 20);
    D3DXMATRIX m;
    D3DXMatrixTransformation2D(&m, nullptr, 0, &scaling, &rotationCenter, D3DX_PI / 2, &translation);
    // (1, 1) scales to (2, 3), which is (1, 3) from the centre; turned, that is (-3, 1), so the
    // point is at (-2, 1) and moves to (8, 21).
    for (const Case& c : {Case{{1, 1}, {8, 21, 0}}, Case{{0, 0}, {11, 19, 0}}, Case{{0.5f, 0}, {11, 20, 0}}})
        ExpectVectorNear(Apply(m, c.point.x, c.point.y), c.expected);
    EXPECT_NEAR(m._33, 1.0f, 1e-6f);
    EXPECT_NEAR(m._43, 0.0f, 1e-6f);

    const D3DXVECTOR2 scalingCenter(1, 1), stretch(2, 1);
    D3DXMatrixTransformation2D(&m, &scalingCenter, D3DX_PI / 2, &stretch, nullptr, 0, nullptr);
    ExpectVectorNear(Apply(m, 1, 2), D3DXVECTOR3(1, 3, 0));
    ExpectVectorNear(Apply(m, 3, 1), D3DXVECTOR3(3, 1, 0));

    D3DXMatrixTransformation2D(&m, nullptr, 0, nullptr, nullptr, 0, &translation);  // translation only
    EXPECT_EQ(m, D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1));
}

}  // namespace
