// D3DXMATRIX operators and the basic matrix functions.
#include <d3dx9math.h>

#include <cmath>

D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
                       float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44) {
    _11 = m11;
    _12 = m12;
    _13 = m13;
    _14 = m14;
    _21 = m21;
    _22 = m22;
    _23 = m23;
    _24 = m24;
    _31 = m31;
    _32 = m32;
    _33 = m33;
    _34 = m34;
    _41 = m41;
    _42 = m42;
    _43 = m43;
    _44 = m44;
}

// In place is fine here, and so is m *= m, because D3DXMatrixMultiply copies both operands before
// it writes. With row vectors the product applies this matrix first and mat second.
D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& mat) {
    D3DXMatrixMultiply(this, this, &mat);
    return *this;
}

D3DXMATRIX& D3DXMATRIX::operator+=(const D3DXMATRIX& mat) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] += mat.m[i][j];
    return *this;
}

D3DXMATRIX& D3DXMATRIX::operator-=(const D3DXMATRIX& mat) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] -= mat.m[i][j];
    return *this;
}

// The other scalar operators end up here: /= passes a reciprocal, unary minus passes -1 through *,
// and the const forms work on a copy.
D3DXMATRIX& D3DXMATRIX::operator*=(float s) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] *= s;
    return *this;
}

// Multiplies by the reciprocal, so dividing by 4 scales by 0.25. A zero s raises no error: nonzero
// elements become infinite and zero elements become NaN.
D3DXMATRIX& D3DXMATRIX::operator/=(float s) { return *this *= 1.0f / s; }

D3DXMATRIX D3DXMATRIX::operator-() const { return *this * -1.0f; }

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& mat) const {
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, this, &mat);
    return out;
}

// The compound operator changes a temporary copy and returns a reference to it, which is copied
// into the result before the temporary dies. The operands stay unchanged.
D3DXMATRIX D3DXMATRIX::operator+(const D3DXMATRIX& mat) const { return D3DXMATRIX(*this) += mat; }

D3DXMATRIX D3DXMATRIX::operator-(const D3DXMATRIX& mat) const { return D3DXMATRIX(*this) -= mat; }

D3DXMATRIX D3DXMATRIX::operator*(float s) const { return D3DXMATRIX(*this) *= s; }

D3DXMATRIX D3DXMATRIX::operator/(float s) const { return D3DXMATRIX(*this) /= s; }

// Exact comparison without a tolerance, so matrices reached by different roundings usually differ.
// A NaN element makes a matrix unequal even to itself, while 0 and -0 compare equal.
bool D3DXMATRIX::operator==(const D3DXMATRIX& mat) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m[i][j] != mat.m[i][j]) return false;
    return true;
}

D3DXMATRIX* WINAPI D3DXMatrixIdentity(D3DXMATRIX* pOut) {
    *pOut = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return pOut;
}

// Each element is a row of pM1 times a column of pM2. Vectors are rows multiplied from the left,
// so the result applies pM1 first and then pM2; swapping the arguments changes the transformation.
D3DXMATRIX* WINAPI D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2) {
    // Both inputs are copied because pOut may be one of them, as in operator*= and in the
    // transformation builders. Without the copies, later elements would be computed from already
    // overwritten ones.
    const D3DXMATRIX a = *pM1;
    const D3DXMATRIX b = *pM2;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            pOut->m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return pOut;
}

D3DXMATRIX* WINAPI D3DXMatrixTranspose(D3DXMATRIX* pOut, const D3DXMATRIX* pM) {
    // The copy allows transposing in place; otherwise the upper half would be overwritten before
    // it is read for the lower half.
    const D3DXMATRIX a = *pM;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) pOut->m[i][j] = a.m[j][i];
    return pOut;
}

// The adjugate over the determinant, from the 2x2 minors of the upper and lower row pairs.
D3DXMATRIX* WINAPI D3DXMatrixInverse(D3DXMATRIX* pOut, float* pDeterminant, const D3DXMATRIX* pM) {
    // A reference is enough here, even when pOut is pM, because the whole inverse is built in a
    // local before *pOut is assigned.
    const D3DXMATRIX& a = *pM;
    // The s values are minors of rows 1 and 2, the c values of rows 3 and 4. Equal numbers mean
    // equal column pairs: 0 is columns 1 and 2, 5 is columns 3 and 4.
    const float s0 = a._11 * a._22 - a._21 * a._12;
    const float s1 = a._11 * a._23 - a._21 * a._13;
    const float s2 = a._11 * a._24 - a._21 * a._14;
    const float s3 = a._12 * a._23 - a._22 * a._13;
    const float s4 = a._12 * a._24 - a._22 * a._14;
    const float s5 = a._13 * a._24 - a._23 * a._14;
    const float c5 = a._33 * a._44 - a._43 * a._34;
    const float c4 = a._32 * a._44 - a._42 * a._34;
    const float c3 = a._32 * a._43 - a._42 * a._33;
    const float c2 = a._31 * a._44 - a._41 * a._34;
    const float c1 = a._31 * a._43 - a._41 * a._33;
    const float c0 = a._31 * a._42 - a._41 * a._32;
    // Each upper minor is paired with the lower minor of the two other columns. For a diagonal
    // matrix 2, 4, 5, 1 only s0 = 8 and c5 = 5 count, so det is 40 and the first inverse element
    // is 4 * 5 / 40 = 0.5.
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Stored before the singularity test, so the caller gets the determinant even when it is zero
    // and no inverse is produced.
    if (pDeterminant) *pDeterminant = det;
    // Only an exact zero counts as singular; *pOut is then left untouched. A nearly singular
    // matrix is still inverted and can yield very large elements.
    if (det == 0.0f) return nullptr;
    const float k = 1.0f / det;
    const D3DXMATRIX inverse((a._22 * c5 - a._23 * c4 + a._24 * c3) * k, (-a._12 * c5 + a._13 * c4 - a._14 * c3) * k,
                             (a._42 * s5 - a._43 * s4 + a._44 * s3) * k, (-a._32 * s5 + a._33 * s4 - a._34 * s3) * k,
                             (-a._21 * c5 + a._23 * c2 - a._24 * c1) * k, (a._11 * c5 - a._13 * c2 + a._14 * c1) * k,
                             (-a._41 * s5 + a._43 * s2 - a._44 * s1) * k, (a._31 * s5 - a._33 * s2 + a._34 * s1) * k,
                             (a._21 * c4 - a._22 * c2 + a._24 * c0) * k, (-a._11 * c4 + a._12 * c2 - a._14 * c0) * k,
                             (a._41 * s4 - a._42 * s2 + a._44 * s0) * k, (-a._31 * s4 + a._32 * s2 - a._34 * s0) * k,
                             (-a._21 * c3 + a._22 * c1 - a._23 * c0) * k, (a._11 * c3 - a._12 * c1 + a._13 * c0) * k,
                             (-a._41 * s3 + a._42 * s1 - a._43 * s0) * k, (a._31 * s3 - a._32 * s1 + a._33 * s0) * k);
    *pOut = inverse;
    return pOut;
}

D3DXMATRIX* WINAPI D3DXMatrixScaling(D3DXMATRIX* pOut, float sx, float sy, float sz) {
    *pOut = D3DXMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
    return pOut;
}

// The offsets sit in the fourth row, where a row vector with w = 1 picks them up.
// D3DXVec3TransformNormal ignores that row, so directions are not moved.
D3DXMATRIX* WINAPI D3DXMatrixTranslation(D3DXMATRIX* pOut, float x, float y, float z) {
    *pOut = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
    return pOut;
}

// A positive angle turns +Z towards +X: at 90 degrees (0, 0, 1) becomes (1, 0, 0). The angle is in
// radians.
D3DXMATRIX* WINAPI D3DXMatrixRotationY(D3DXMATRIX* pOut, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    *pOut = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    return pOut;
}

// A positive angle turns +X towards +Y: at 90 degrees (1, 0, 0) becomes (0, 1, 0).
D3DXMATRIX* WINAPI D3DXMatrixRotationZ(D3DXMATRIX* pOut, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    *pOut = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return pOut;
}

// Expects a unit quaternion and does not normalize it; another length gives a matrix that is not a
// pure rotation. For 90 degrees about Z, (0, 0, 0.7071, 0.7071), the first row is (0, 1, 0, 0),
// the same as D3DXMatrixRotationZ gives.
D3DXMATRIX* WINAPI D3DXMatrixRotationQuaternion(D3DXMATRIX* pOut, const D3DXQUATERNION* pQ) {
    const float x = pQ->x, y = pQ->y, z = pQ->z, w = pQ->w;
    *pOut = D3DXMATRIX(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0, 2 * (x * y - z * w),
                       1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0, 2 * (x * z + y * w), 2 * (y * z - x * w),
                       1 - 2 * (x * x + y * y), 0, 0, 0, 0, 1);
    return pOut;
}
