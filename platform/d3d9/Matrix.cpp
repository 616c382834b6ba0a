#include "d3d9/Matrix.h"

#include <cmath>

namespace platform {

D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

void NormalMatrix(const D3DMATRIX& m, float out[9]) {
    // Row vectors: n' = n * inverse(M3)^T, which for column vectors is inverse(M3) * n.
    const float a = m._11, b = m._12, c = m._13;
    const float d = m._21, e = m._22, f = m._23;
    const float g = m._31, h = m._32, i = m._33;
    const float cofactors[9] = {e * i - f * h, c * h - b * i, b * f - c * e, f * g - d * i, a * i - c * g,
                                c * d - a * f, d * h - e * g, b * g - a * h, a * e - b * d};
    const float determinant = a * cofactors[0] + b * cofactors[3] + c * cofactors[6];
    if (std::fabs(determinant) < 1e-20f) {
        for (int k = 0; k < 9; ++k) out[k] = 0.0f;
        return;
    }
    // The adjugate over the determinant is inverse(M3), row by row; OpenGL takes it column by column.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) out[column * 3 + row] = cofactors[row * 3 + column] / determinant;
}

bool IsAffine(const D3DMATRIX& m) { return m._14 == 0.0f && m._24 == 0.0f && m._34 == 0.0f && m._44 == 1.0f; }

}  // namespace platform
