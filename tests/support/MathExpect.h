// Element-wise comparisons of D3DX values within a tolerance.
#pragma once

#include <d3dx9math.h>

#include <ostream>

#include <gtest/gtest.h>

// Readable failure messages: the sixteen elements, not the float pointer.
inline void PrintTo(const D3DXMATRIX& m, std::ostream* os) {
    // One row a pass, with a bar between rows and none before the first.
    for (int i = 0; i < 4; ++i)
        *os << (i ? " | " : "") << m.m[i][0] << ", " << m.m[i][1] << ", " << m.m[i][2] << ", " << m.m[i][3];
}

// Rows and columns are labelled from 1, so m[3][0] is reported as element 41, like the field _41.
// The checks are not fatal, so one run lists each element that is off.
inline void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual.m[i][j], expected.m[i][j], tolerance) << "element " << i + 1 << j + 1;
}

inline void ExpectVectorNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares components, not rotations: q and -q turn a vector alike, yet they do not match here.
inline void ExpectQuaternionNear(const D3DXQUATERNION& actual, const D3DXQUATERNION& expected,
                                 float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}
