// Vectors and row-vector matrices in Direct3D's left-handed convention (v' = v * M).
#pragma once
#include <cmath>

// Supplies the arithmetic that the mesh and texture code builds on: scalar helpers, small vectors
// and a 4 by 4 matrix. A new Mat4 is the identity, so the factory functions write only the entries
// that differ. Vectors are rows, so translation sits in the last row and a product applies its
// left factor first.
constexpr float kPi = 3.14159265358979f;

inline float Radians(float degrees) { return degrees * kPi / 180.0f; }
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Clamps first, so callers can pass any scaled distance: below 0 gives 0, above 1 gives 1, and the
// slope is zero at both ends.
inline float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
};

inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }
// A vector too short to have a direction becomes straight up instead of causing a division by
// zero. Callers that need another fallback must test the length themselves.
inline Vec3 Normalize(const Vec3& v) {
    float l = Length(v);
    return l > 1e-12f ? v * (1.0f / l) : Vec3{0, 1, 0};
}
inline Vec3 LerpVec(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Translation(const Vec3& t) {
        Mat4 r;
        r.m[3][0] = t.x;
        r.m[3][1] = t.y;
        r.m[3][2] = t.z;
        return r;
    }
    // A positive angle turns y towards z: at 90 degrees (0, 1, 0) becomes (0, 0, 1).
    static Mat4 RotationX(float radians) {
        Mat4 r;
        float c = std::cos(radians), s = std::sin(radians);
        r.m[1][1] = c;
        r.m[1][2] = s;
        r.m[2][1] = -s;
        r.m[2][2] = c;
        return r;
    }
    // A positive angle turns z towards x: at 90 degrees (0, 0, 1) becomes (1, 0, 0).
    static Mat4 RotationY(float radians) {
        Mat4 r;
        float c = std::cos(radians), s = std::sin(radians);
        r.m[0][0] = c;
        r.m[0][2] = -s;
        r.m[2][0] = s;
        r.m[2][2] = c;
        return r;
    }
    // A positive angle turns x towards y: at 90 degrees (1, 0, 0) becomes (0, 1, 0).
    static Mat4 RotationZ(float radians) {
        Mat4 r;
        float c = std::cos(radians), s = std::sin(radians);
        r.m[0][0] = c;
        r.m[0][1] = s;
        r.m[1][0] = -s;
        r.m[1][1] = c;
        return r;
    }
    // Rotations about x, then y, then z, angles in degrees.
    static Mat4 RotationXYZ(const Vec3& degrees) {
        return RotationX(Radians(degrees.x)) * RotationY(Radians(degrees.y)) * RotationZ(Radians(degrees.z));
    }

    // The sum goes into a separate matrix, so neither operand changes while it is still being
    // read.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
        return r;
    }
    // Takes w as 1 and ignores the fourth column, so it suits rotations, scales and translations
    // but not projections.
    Vec3 TransformPoint(const Vec3& v) const {
        return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0],
                v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1],
                v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + m[3][2]};
    }
    // Leaves out the translation row. The length is not restored, so a scaling matrix also scales
    // the result.
    Vec3 TransformDirection(const Vec3& v) const {
        return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
                v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
    }
};
