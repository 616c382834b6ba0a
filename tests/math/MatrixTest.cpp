/*
 * Checks the D3DX matrix functions against values worked out by hand. Vectors are rows: a
 * translation sits in the bottom row, and a product applies its left factor first. Small integer
 * results are compared exactly, while results that involve trigonometry or division get a
 * tolerance. Several tests also pin down that a function returns its output pointer and that the
 * output may be one of the inputs.
 */
#include <d3dx9math.h>

#include <cmath>

#include <gtest/gtest.h>

#include "MathExpect.h"

namespace {

D3DXMATRIX Identity() {
    D3DXMATRIX m;
    return *D3DXMatrixIdentity(&m);
}

// The first row of a is (1, 2, 3, 4) and the first column of b is (2, 0, 0, 1), so the first
// element is 1*2 + 4*1 = 6. With the factors swapped it would be 2.
TEST(MatrixTest, MultiplyIsRowByColumnAndMayAlias) {
    const D3DXMATRIX a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const D3DXMATRIX b(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 1, 1, 1);
    const D3DXMATRIX expected(6, 10, 16, 4, 18, 26, 36, 8, 30, 42, 56, 12, 42, 58, 76, 16);
    D3DXMATRIX out;
    EXPECT_EQ(D3DXMatrixMultiply(&out, &a, &b), &out);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(a * b, expected);
    D3DXMATRIX c = a;
    // The output is the left factor here and the right one below. Writing elements before all
    // inputs were read would spoil later sums in one or both cases.
    D3DXMatrixMultiply(&c, &c, &b);
    EXPECT_EQ(c, expected);
    c = b;
    D3DXMatrixMultiply(&c, &a, &c);
    EXPECT_EQ(c, expected);
    c = a;
    c *= b;
    EXPECT_EQ(c, expected);
    EXPECT_EQ(a * Identity(), a);
}

TEST(MatrixTest, TransposeAndAccessors) {
    D3DXMATRIX a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    // The accessor counts from zero and the member names from one: (1, 2) is _23, which is element
    // 1*4 + 2 = 6 of the flat array.
    EXPECT_EQ(a(1, 2), 7.0f);
    a(1, 2) = 70;
    EXPECT_EQ(a._23, 70.0f);
    EXPECT_EQ(static_cast<float*>(a)[6], 70.0f);
    D3DXMATRIX t;
    D3DXMatrixTranspose(&t, &a);
    EXPECT_EQ(t._32, 70.0f);
    EXPECT_EQ(t._14, 13.0f);
    D3DXMatrixTranspose(&t, &t);
    EXPECT_EQ(t, a);
}

TEST(MatrixTest, ScalingTranslationRotation) {
    D3DXMATRIX m;
    EXPECT_EQ(*D3DXMatrixScaling(&m, 2, 3, 4), D3DXMATRIX(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1));
    EXPECT_EQ(*D3DXMatrixTranslation(&m, 5, 6, 7), D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1));
    D3DXMatrixRotationY(&m, D3DX_PI / 2);  // left-handed: +x turns to -z
    ExpectMatrixNear(m, D3DXMATRIX(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1), 1e-6f);
    D3DXMatrixRotationZ(&m, D3DX_PI / 2);  // +x turns to +y
    ExpectMatrixNear(m, D3DXMATRIX(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 1e-6f);
}

TEST(MatrixTest, InverseOfKnownMatrix) {
    const D3DXMATRIX a(2, 1, 0, 0, 0, 3, 1, 0, 1, 0, 2, 0, 4, 5, 6, 1);
    // The adjugate divided by the determinant, 2*(3*2 - 1*0) - 1*(0*2 - 1*1) = 13. The bottom row
    // is the negated translation times the inverted 3x3 part: -(4*6 + 5*1 - 6*3) = -11.
    const D3DXMATRIX expected = D3DXMATRIX(6, -2, 1, 0, 1, 4, -2, 0, -3, 1, 6, 0, -11, -18, -30, 13) / 13.0f;
    D3DXMATRIX inverse;
    float determinant = 0;
    EXPECT_EQ(D3DXMatrixInverse(&inverse, &determinant, &a), &inverse);
    EXPECT_FLOAT_EQ(determinant, 13.0f);
    ExpectMatrixNear(inverse, expected, 1e-6f);
    ExpectMatrixNear(a * inverse, Identity(), 1e-6f);

    D3DXMATRIX same = a;
    // The determinant pointer may be null, and the matrix may be inverted in place.
    EXPECT_EQ(D3DXMatrixInverse(&same, nullptr, &same), &same);
    ExpectMatrixNear(same, expected, 1e-6f);
}

TEST(MatrixTest, InverseOfTransformChain) {
    D3DXMATRIX s, r, t, m, inverse;
    D3DXMatrixScaling(&s, 2, 4, 8);
    D3DXMatrixRotationY(&r, 0.5f);
    D3DXMatrixTranslation(&t, 1, -2, 3);
    m = s * r * t;
    ASSERT_NE(D3DXMatrixInverse(&inverse, nullptr, &m), nullptr);
    D3DXMATRIX is, ir, it;
    D3DXMatrixScaling(&is, 0.5f, 0.25f, 0.125f);
    D3DXMatrixRotationY(&ir, -0.5f);
    D3DXMatrixTranslation(&it, -1, 2, -3);
    // The inverse of a product is the product of the inverses in reverse order, so the translation
    // is undone first and the scaling last.
    ExpectMatrixNear(inverse, it * ir * is, 1e-6f);
}

TEST(MatrixTest, SingularMatrixHasNoInverse) {
    // Singular in three ways: linearly dependent rows with no zeros, a single zero row, and all
    // zeros.
    const D3DXMATRIX singular[] = {
        D3DXMATRIX(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16),
        D3DXMATRIX(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
        D3DXMATRIX(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    };
    for (const D3DXMATRIX& m : singular) {
        D3DXMATRIX out(7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7);
        const D3DXMATRIX before = out;
        float determinant = 1;
        // On failure the function returns null and leaves the output alone, but it still writes
        // the determinant, which therefore changes from 1 to 0.
        EXPECT_EQ(D3DXMatrixInverse(&out, &determinant, &m), nullptr);
        EXPECT_EQ(determinant, 0.0f);
        EXPECT_EQ(out, before);
    }
}

TEST(MatrixTest, LookAtLH) {
    const D3DXVECTOR3 eye(0, 5, -10), at(0, 0, 0), up(0, 1, 0);
    D3DXMATRIX view;
    EXPECT_EQ(D3DXMatrixLookAtLH(&view, &eye, &at, &up), &view);
    // The eye is sqrt(5*5 + 10*10) = 11.18034 from the target, so a = 10 / 11.18034 and b = 5 /
    // 11.18034. The same distance is the last row's z, because the target at the origin lies that
    // far ahead.
    const float a = 0.8944272f, b = 0.4472136f;
    ExpectMatrixNear(view, D3DXMATRIX(1, 0, 0, 0, 0, a, -b, 0, 0, b, a, 0, 0, 0, 11.18034f, 1));

    const D3DXVECTOR3 eye2(3, 0, 0), at2(0, 0, 0);  // looking down -x
    D3DXMatrixLookAtLH(&view, &eye2, &at2, &up);
    ExpectMatrixNear(view, D3DXMATRIX(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 3, 1));
    D3DXVECTOR3 out;
    const D3DXVECTOR3 ahead(-1, 0, 0);
    // The eye is at x = 3 looking down -x, so the point at x = -1 is 4 units straight ahead.
    ExpectVectorNear(*D3DXVec3TransformCoord(&out, &ahead, &view), D3DXVECTOR3(0, 0, 4));
}

TEST(MatrixTest, PerspectiveFovLH) {
    D3DXMATRIX p;
    EXPECT_EQ(D3DXMatrixPerspectiveFovLH(&p, D3DX_PI / 2, 4.0f / 3.0f, 1.0f, 100.0f), &p);
    // The y scale is cot(45 degrees) = 1, and the x scale is that divided by the aspect, 0.75.
    // Depth runs from 0 to 1: z = 1 gives (100 - 100) / 99 = 0, and z = 100 gives (10000 - 100) /
    // 99 = 100, which divided by w = 100 is 1.
    ExpectMatrixNear(p, D3DXMATRIX(0.75f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 100.0f / 99, 1, 0, 0, -100.0f / 99, 0), 1e-6f);
    D3DXMatrixPerspectiveFovLH(&p, D3DX_PI / 3, 1.0f, 0.5f, 10.0f);
    // The field of view is the full vertical angle, so 60 degrees gives cot(30 degrees) =
    // 1.7320508; with aspect 1 both scales agree.
    EXPECT_NEAR(p._22, 1.7320508f, 1e-5f);
    EXPECT_NEAR(p._11, 1.7320508f, 1e-5f);
    EXPECT_NEAR(p._33, 10.0f / 9.5f, 1e-6f);
    EXPECT_NEAR(p._43, -0.5f * 10.0f / 9.5f, 1e-6f);
}

TEST(MatrixTest, ArithmeticOperators) {
    const D3DXMATRIX a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(a + a, a * 2.0f);
    EXPECT_EQ(a + a, 2.0f * a);
    EXPECT_EQ((a * 2.0f) / 2.0f, a);
    EXPECT_EQ(a - a, D3DXMATRIX(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(-a + a, a - a);
    EXPECT_NE(a, Identity());
}

}  // namespace
