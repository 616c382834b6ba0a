/*
 * Checks the Direct3D vector helpers and operators against results worked out by hand. Small
 * whole-number inputs allow exact comparison in many places, while projected and rotated results
 * get a tolerance. Some tests also rely on a function returning its output pointer, which lets the
 * call sit inside an expectation.
 */
#include <d3dx9math.h>

#include <gtest/gtest.h>

#include "MathExpect.h"

namespace {

TEST(VectorTest, LengthDotCross) {
    const D3DXVECTOR3 a(1, 2, 2), b(0, 1, 0);
    EXPECT_FLOAT_EQ(D3DXVec3Length(&a), 3.0f);
    EXPECT_FLOAT_EQ(D3DXVec3Dot(&a, &b), 2.0f);
    D3DXVECTOR3 out;
    EXPECT_EQ(D3DXVec3Cross(&out, &a, &b), &out);
    EXPECT_EQ(out, D3DXVECTOR3(-2, 0, 1));
    const D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0);
    D3DXVec3Cross(&out, &x, &y);
    EXPECT_EQ(out, D3DXVECTOR3(0, 0, 1));
    out = x;
    // z = 1 * 1 - 0 * 0 needs the old x of 1, but the new x is 0, so the function has to read its
    // inputs before it writes.
    D3DXVec3Cross(&out, &out, &y);  // output aliases an input
    EXPECT_EQ(out, D3DXVECTOR3(0, 0, 1));
}

TEST(VectorTest, Normalize) {
    struct Case {
        D3DXVECTOR3 in, expected;
    };
    // 1e-15 squared is 1e-30, still within float range, so even this short vector reaches length
    // 1. The zero vector has no direction and stays zero.
    const Case cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{0, -2, 0}, {0, -1, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{1e-15f, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        // The 9s show that a zero input is written to the output and not just skipped.
        D3DXVECTOR3 out(9, 9, 9);
        EXPECT_EQ(D3DXVec3Normalize(&out, &c.in), &out);
        ExpectVectorNear(out, c.expected, 1e-6f);
    }
    D3DXVECTOR3 v(0, 5, 0);
    D3DXVec3Normalize(&v, &v);
    EXPECT_EQ(v, D3DXVECTOR3(0, 1, 0));
}

TEST(VectorTest, TransformCoordDividesByW) {
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 2, 1.0f, 1.0f, 100.0f);
    D3DXVECTOR3 out;
    // With a 90 degree field of view and aspect 1, x and y keep their scale and w equals z, so (2,
    // 1, 2) lands at x = 2 / 2 and y = 1 / 2.
    const D3DXVECTOR3 nearPoint(0, 0, 1), farPoint(0, 0, 100), side(2, 1, 2);
    ExpectVectorNear(*D3DXVec3TransformCoord(&out, &nearPoint, &projection), D3DXVECTOR3(0, 0, 0));
    ExpectVectorNear(*D3DXVec3TransformCoord(&out, &farPoint, &projection), D3DXVECTOR3(0, 0, 1));
    D3DXVec3TransformCoord(&out, &side, &projection);
    EXPECT_NEAR(out.x, 1.0f, 1e-6f);
    EXPECT_NEAR(out.y, 0.5f, 1e-6f);
}

TEST(VectorTest, TransformNormalIgnoresTranslation) {
    D3DXMATRIX rotation, translation, m;
    D3DXMatrixRotationY(&rotation, D3DX_PI / 2);
    D3DXMatrixTranslation(&translation, 5, 6, 7);
    D3DXMatrixMultiply(&m, &rotation, &translation);
    const D3DXVECTOR3 x(1, 0, 0);
    D3DXVECTOR3 out;
    // A normal is transformed with w = 0, which drops the translation row; the point below has w =
    // 1 and gets (0, 0, -1) + (5, 6, 7).
    ExpectVectorNear(*D3DXVec3TransformNormal(&out, &x, &m), D3DXVECTOR3(0, 0, -1));
    ExpectVectorNear(*D3DXVec3TransformCoord(&out, &x, &m), D3DXVECTOR3(5, 6, 6));
}

TEST(VectorTest, Operators) {
    D3DXVECTOR3 v(1, 2, 3);
    v += D3DXVECTOR3(1, 1, 1);
    v *= 2;
    EXPECT_EQ(v, D3DXVECTOR3(4, 6, 8));
    EXPECT_EQ(v - D3DXVECTOR3(4, 6, 8), D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(0.5f * v, v / 2);
    EXPECT_EQ(-v, D3DXVECTOR3(-4, -6, -8));
    EXPECT_NE(v, D3DXVECTOR3(4, 6, 9));
    const D3DVECTOR plain = {1, 2, 3};
    EXPECT_EQ(D3DXVECTOR3(plain), D3DXVECTOR3(1, 2, 3));
}

}  // namespace
