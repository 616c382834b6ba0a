/*
 * Checks the D3DX quaternion functions, mostly by turning quaternions into matrices and comparing
 * those with the matrix functions. This ties the two conventions together: the direction of
 * rotation and the order of a product must agree on both sides. Quaternions are compared directly
 * where the sign matters too, since q and -q give the same matrix.
 */
#include <d3dx9math.h>

#include <cmath>

#include <gtest/gtest.h>

#include "MathExpect.h"

namespace {

D3DXQUATERNION AboutAxis(float x, float y, float z, float angle) {
    const D3DXVECTOR3 axis(x, y, z);
    D3DXQUATERNION q;
    D3DXQuaternionRotationAxis(&q, &axis, angle);
    return q;
}

D3DXMATRIX MatrixOf(const D3DXQUATERNION& q) {
    D3DXMATRIX m;
    return *D3DXMatrixRotationQuaternion(&m, &q);
}

TEST(QuaternionTest, RotationAxisNormalisesTheAxis) {
    // A rotation stores the sine and cosine of half its angle: for 90 degrees both are sin(45
    // degrees) = sqrt(0.5). The axis of length 4 below must give the same result as the unit axis.
    const float h = std::sqrt(0.5f);
    ExpectQuaternionNear(AboutAxis(0, 1, 0, D3DX_PI / 2), D3DXQUATERNION(0, h, 0, h));
    ExpectQuaternionNear(AboutAxis(0, 4, 0, D3DX_PI / 2), D3DXQUATERNION(0, h, 0, h));
    ExpectQuaternionNear(AboutAxis(0, 0, -1, D3DX_PI / 2), D3DXQUATERNION(0, 0, -h, h));
    ExpectQuaternionNear(AboutAxis(1, 0, 0, 0), D3DXQUATERNION(0, 0, 0, 1));
    D3DXQUATERNION identity;
    EXPECT_EQ(*D3DXQuaternionIdentity(&identity), D3DXQUATERNION(0, 0, 0, 1));
}

TEST(QuaternionTest, MatrixMatchesAxisRotations) {
    for (float angle : {0.3f, 1.0f, -2.5f}) {
        D3DXMATRIX expected;
        ExpectMatrixNear(MatrixOf(AboutAxis(0, 1, 0, angle)), *D3DXMatrixRotationY(&expected, angle));
        ExpectMatrixNear(MatrixOf(AboutAxis(0, 0, 1, angle)), *D3DXMatrixRotationZ(&expected, angle));
    }
    D3DXMATRIX identity;
    EXPECT_EQ(MatrixOf(D3DXQUATERNION(0, 0, 0, 1)), *D3DXMatrixIdentity(&identity));
}

// Rotating by y90 takes +x to -z, and z90 leaves it there, which is the first row of the expected
// matrix. +y is untouched by y90 and then turns to -x, the second row. The opposite order would
// give a different matrix.
TEST(QuaternionTest, MultiplyAppliesTheFirstThenTheSecond) {
    const D3DXQUATERNION y90 = AboutAxis(0, 1, 0, D3DX_PI / 2);
    const D3DXQUATERNION z90 = AboutAxis(0, 0, 1, D3DX_PI / 2);
    D3DXQUATERNION q;
    EXPECT_EQ(D3DXQuaternionMultiply(&q, &y90, &z90), &q);
    ExpectMatrixNear(MatrixOf(q), MatrixOf(y90) * MatrixOf(z90));
    ExpectMatrixNear(MatrixOf(q), D3DXMATRIX(0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1), 1e-6f);
    ExpectQuaternionNear(y90 * z90, q, 0);

    // Slanted axes of different lengths fill all the components, so a wrong sign or a swapped term
    // cannot hide behind a zero.
    const D3DXQUATERNION a = AboutAxis(1, 2, 3, 0.7f), b = AboutAxis(-1, 0, 2, 1.9f);
    ExpectMatrixNear(MatrixOf(a * b), MatrixOf(a) * MatrixOf(b));
    D3DXQUATERNION alias = a;
    D3DXQuaternionMultiply(&alias, &alias, &b);
    // The tolerance is 0 because aliasing must not change the arithmetic at all, whichever input
    // is overwritten.
    ExpectQuaternionNear(alias, a * b, 0);
    alias = b;
    D3DXQuaternionMultiply(&alias, &a, &alias);
    ExpectQuaternionNear(alias, a * b, 0);
}

TEST(QuaternionTest, Normalize) {
    // The length is 5, giving 0.6 and 0.8. A zero quaternion has no direction, so it must come
    // back as zero and not as the result of a division by zero.
    D3DXQUATERNION q(0, 3, 0, 4);
    EXPECT_EQ(D3DXQuaternionNormalize(&q, &q), &q);
    ExpectQuaternionNear(q, D3DXQUATERNION(0, 0.6f, 0, 0.8f), 1e-7f);
    const D3DXQUATERNION zero(0, 0, 0, 0);
    D3DXQuaternionNormalize(&q, &zero);
    EXPECT_EQ(q, zero);
}

TEST(QuaternionTest, Slerp) {
    const D3DXQUATERNION identity(0, 0, 0, 1);
    const D3DXQUATERNION y90 = AboutAxis(0, 1, 0, D3DX_PI / 2);
    // The same rotation as y90 with all signs reversed. Its dot product with the identity is
    // negative, so the interpolation has to flip one end; halfway is then 45 degrees with positive
    // signs, not a point on the longer way round.
    const D3DXQUATERNION negatedY90(-y90.x, -y90.y, -y90.z, -y90.w);
    struct Case {
        D3DXQUATERNION to;
        float t;
        D3DXQUATERNION expected;
    };
    const Case cases[] = {
        {y90, 0.0f, identity},
        {y90, 1.0f, y90},
        {y90, 0.5f, AboutAxis(0, 1, 0, D3DX_PI / 4)},
        {y90, 0.25f, AboutAxis(0, 1, 0, D3DX_PI / 8)},
        {negatedY90, 0.5f, AboutAxis(0, 1, 0, D3DX_PI / 4)},  // the shorter arc
        {identity, 0.3f, identity},
    };
    for (const Case& c : cases) {
        D3DXQUATERNION out;
        EXPECT_EQ(D3DXQuaternionSlerp(&out, &identity, &c.to, c.t), &out);
        ExpectQuaternionNear(out, c.expected, 1e-6f);
    }
    // These two are so close that the usual formula would divide by the sine of a tiny angle. The
    // midpoint must still come out at 0.002, just as the identity case above must survive an angle
    // of zero.
    const D3DXQUATERNION a = AboutAxis(0, 1, 0, 0.001f), b = AboutAxis(0, 1, 0, 0.003f);
    D3DXQUATERNION out;
    ExpectQuaternionNear(*D3DXQuaternionSlerp(&out, &a, &b, 0.5f), AboutAxis(0, 1, 0, 0.002f), 1e-6f);
}

}  // namespace
