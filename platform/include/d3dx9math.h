// D3DX maths: vectors, matrices, quaternions. Single precision, row vectors (v' = v * M).
#pragma once

#include <d3d9.h>

#define D3DX_PI (3.14159265358979323846f)

struct D3DXVECTOR2 {
    // Leaves x and y unset in a plain declaration; D3DXVECTOR2 v{} zeroes them.
    D3DXVECTOR2() = default;
    D3DXVECTOR2(float x_, float y_) : x(x_), y(y_) {}

    D3DXVECTOR2& operator+=(const D3DXVECTOR2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    D3DXVECTOR2& operator-=(const D3DXVECTOR2& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    // s is a copy, so v *= v.x works: (2, 4) becomes (4, 8). By reference, y would be scaled by
    // the already changed x, giving 16.
    D3DXVECTOR2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Dividing by 0 gives infinities, or NaN for a zero component.
    D3DXVECTOR2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    D3DXVECTOR2 operator-() const { return D3DXVECTOR2(-x, -y); }
    D3DXVECTOR2 operator+(const D3DXVECTOR2& v) const { return D3DXVECTOR2(x + v.x, y + v.y); }
    D3DXVECTOR2 operator-(const D3DXVECTOR2& v) const { return D3DXVECTOR2(x - v.x, y - v.y); }
    D3DXVECTOR2 operator*(float s) const { return D3DXVECTOR2(x * s, y * s); }
    D3DXVECTOR2 operator/(float s) const { return D3DXVECTOR2(x / s, y / s); }
    // Exact comparison, without tolerance: results that differ by rounding are unequal, and a NaN
    // component makes a vector unequal to itself.
    bool operator==(const D3DXVECTOR2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const D3DXVECTOR2& v) const { return !(*this == v); }

    float x, y;
};

// Adds no data to D3DVECTOR, so a pointer to it serves where the plain struct is expected. The
// base supplies x, y and z in that order, which the brace initialiser below relies on.
struct D3DXVECTOR3 : public D3DVECTOR {
    D3DXVECTOR3() = default;
    D3DXVECTOR3(float x_, float y_, float z_) : D3DVECTOR{x_, y_, z_} {}
    D3DXVECTOR3(const D3DVECTOR& v) : D3DVECTOR(v) {}

    D3DXVECTOR3& operator+=(const D3DXVECTOR3& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    D3DXVECTOR3& operator-=(const D3DXVECTOR3& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    D3DXVECTOR3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    D3DXVECTOR3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    D3DXVECTOR3 operator-() const { return D3DXVECTOR3(-x, -y, -z); }
    D3DXVECTOR3 operator+(const D3DXVECTOR3& v) const { return D3DXVECTOR3(x + v.x, y + v.y, z + v.z); }
    D3DXVECTOR3 operator-(const D3DXVECTOR3& v) const { return D3DXVECTOR3(x - v.x, y - v.y, z - v.z); }
    D3DXVECTOR3 operator*(float s) const { return D3DXVECTOR3(x * s, y * s, z * s); }
    D3DXVECTOR3 operator/(float s) const { return D3DXVECTOR3(x / s, y / s, z / s); }
    bool operator==(const D3DXVECTOR3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const D3DXVECTOR3& v) const { return !(*this == v); }
};

// Under the row vector convention the translation sits in the fourth row, _41 to _43, and in A * B
// the effect of A comes first. Like D3DXVECTOR3 it adds no fields to its base.
struct D3DXMATRIX : public D3DMATRIX {
    // Not the identity: call D3DXMatrixIdentity when a neutral matrix is needed.
    D3DXMATRIX() = default;
    D3DXMATRIX(const D3DMATRIX& mat) : D3DMATRIX(mat) {}
    D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
               float m32, float m33, float m34, float m41, float m42, float m43, float m44);

    // Zero-based, unlike the _11 names: (3, 0) is _41. Rows and columns must stay in 0 to 3.
    float& operator()(UINT row, UINT col) { return m[row][col]; }
    float operator()(UINT row, UINT col) const { return m[row][col]; }
    // Exposes the sixteen floats in row order, so index 12 is _41 (row 3 * 4 + column 0). The
    // pointer is valid as long as the matrix lives.
    operator float*() { return &_11; }
    operator const float*() const { return &_11; }

    D3DXMATRIX& operator*=(const D3DXMATRIX& mat);
    D3DXMATRIX& operator+=(const D3DXMATRIX& mat);
    D3DXMATRIX& operator-=(const D3DXMATRIX& mat);
    D3DXMATRIX& operator*=(float s);
    D3DXMATRIX& operator/=(float s);
    D3DXMATRIX operator-() const;
    D3DXMATRIX operator*(const D3DXMATRIX& mat) const;
    D3DXMATRIX operator+(const D3DXMATRIX& mat) const;
    D3DXMATRIX operator-(const D3DXMATRIX& mat) const;
    D3DXMATRIX operator*(float s) const;
    D3DXMATRIX operator/(float s) const;
    bool operator==(const D3DXMATRIX& mat) const;
    bool operator!=(const D3DXMATRIX& mat) const { return !(*this == mat); }
};

// w is the scalar part and comes last, so no rotation is (0, 0, 0, 1). A quarter turn about y is
// (0, 0.7071, 0, 0.7071): sine and cosine of half the angle.
struct D3DXQUATERNION {
    D3DXQUATERNION() = default;
    D3DXQUATERNION(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // q1 * q2 is the rotation q1 followed by q2, as D3DXQuaternionMultiply gives it.
    D3DXQUATERNION& operator*=(const D3DXQUATERNION& q);
    D3DXQUATERNION operator*(const D3DXQUATERNION& q) const;
    // Compares components, not rotations: q and -q turn a vector alike yet are unequal here.
    bool operator==(const D3DXQUATERNION& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const D3DXQUATERNION& q) const { return !(*this == q); }

    float x, y, z, w;
};

inline D3DXVECTOR2 operator*(float s, const D3DXVECTOR2& v) { return v * s; }
inline D3DXVECTOR3 operator*(float s, const D3DXVECTOR3& v) { return v * s; }
inline D3DXMATRIX operator*(float s, const D3DXMATRIX& mat) { return mat * s; }

// Vectors. The output may be one of the inputs.
float WINAPI D3DXVec3Length(const D3DXVECTOR3* pV);
float WINAPI D3DXVec3Dot(const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2);
// Order matters: (1, 0, 0) x (0, 1, 0) is (0, 0, 1), and swapping the inputs negates it.
D3DXVECTOR3* WINAPI D3DXVec3Cross(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2);
// A zero vector normalises to the zero vector.
D3DXVECTOR3* WINAPI D3DXVec3Normalize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV);
// (x, y, z, 1) * M, divided by the resulting w.
D3DXVECTOR3* WINAPI D3DXVec3TransformCoord(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM);
// (x, y, z, 0) * M: the upper 3x3 only.
D3DXVECTOR3* WINAPI D3DXVec3TransformNormal(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM);

// Matrices. The output may be one of the inputs.
D3DXMATRIX* WINAPI D3DXMatrixIdentity(D3DXMATRIX* pOut);
// pM1 acts first: world times view takes a point to world space, then to view space.
D3DXMATRIX* WINAPI D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2);
D3DXMATRIX* WINAPI D3DXMatrixTranspose(D3DXMATRIX* pOut, const D3DXMATRIX* pM);
// Null (pOut untouched) for a singular matrix; pDeterminant may be null.
D3DXMATRIX* WINAPI D3DXMatrixInverse(D3DXMATRIX* pOut, float* pDeterminant, const D3DXMATRIX* pM);
D3DXMATRIX* WINAPI D3DXMatrixScaling(D3DXMATRIX* pOut, float sx, float sy, float sz);
// The offsets go in _41 to _43, so they move points through D3DXVec3TransformCoord but leave
// D3DXVec3TransformNormal results unchanged.
D3DXMATRIX* WINAPI D3DXMatrixTranslation(D3DXMATRIX* pOut, float x, float y, float z);
// Angles are in radians. A positive quarter turn takes +z to +x here and, in D3DXMatrixRotationZ,
// +x to +y.
D3DXMATRIX* WINAPI D3DXMatrixRotationY(D3DXMATRIX* pOut, float angle);
D3DXMATRIX* WINAPI D3DXMatrixRotationZ(D3DXMATRIX* pOut, float angle);
// Expects a unit quaternion; another length distorts the matrix, so normalise after accumulated
// products.
D3DXMATRIX* WINAPI D3DXMatrixRotationQuaternion(D3DXMATRIX* pOut, const D3DXQUATERNION* pQ);
// Builds the world-to-view matrix: pEye maps to the origin and pAt onto +z. pEye and pAt must
// differ, and pUp must not be parallel to the line between them.
D3DXMATRIX* WINAPI D3DXMatrixLookAtLH(D3DXMATRIX* pOut, const D3DXVECTOR3* pEye, const D3DXVECTOR3* pAt,
                                      const D3DXVECTOR3* pUp);
// fovY is in radians and aspect is width over height: fovY = pi / 2 with aspect 2 scales y by 1
// and x by 0.5. Depth zn maps to 0 and zf to 1, so zn must be above 0 and differ from zf.
D3DXMATRIX* WINAPI D3DXMatrixPerspectiveFovLH(D3DXMATRIX* pOut, float fovY, float aspect, float zn, float zf);
// Msc^-1 * Msr^-1 * Ms * Msr * Msc * Mrc^-1 * Mr * Mrc * Mt; a null argument is the identity.
D3DXMATRIX* WINAPI D3DXMatrixTransformation(D3DXMATRIX* pOut, const D3DXVECTOR3* pScalingCenter,
                                            const D3DXQUATERNION* pScalingRotation, const D3DXVECTOR3* pScaling,
                                            const D3DXVECTOR3* pRotationCenter, const D3DXQUATERNION* pRotation,
                                            const D3DXVECTOR3* pTranslation);
// The same in the xy plane, with angles in radians.
D3DXMATRIX* WINAPI D3DXMatrixTransformation2D(D3DXMATRIX* pOut, const D3DXVECTOR2* pScalingCenter,
                                              float scalingRotation, const D3DXVECTOR2* pScaling,
                                              const D3DXVECTOR2* pRotationCenter, float rotation,
                                              const D3DXVECTOR2* pTranslation);

// Quaternions. The output may be one of the inputs.
D3DXQUATERNION* WINAPI D3DXQuaternionIdentity(D3DXQUATERNION* pOut);
// The rotation q1 followed by q2.
D3DXQUATERNION* WINAPI D3DXQuaternionMultiply(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1,
                                              const D3DXQUATERNION* pQ2);
// The axis is normalised first.
D3DXQUATERNION* WINAPI D3DXQuaternionRotationAxis(D3DXQUATERNION* pOut, const D3DXVECTOR3* pV, float angle);
// A zero quaternion normalises to zero.
D3DXQUATERNION* WINAPI D3DXQuaternionNormalize(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ);
// Spherical interpolation along the shorter arc: t = 0 gives q1, t = 1 gives q2.
D3DXQUATERNION* WINAPI D3DXQuaternionSlerp(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2,
                                           float t);
