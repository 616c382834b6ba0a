// Angle and distance helpers for placing things on circles. Angles are in degrees.
#pragma once

// The float nearest pi/180, by which scene-object rotations and sprite draws turn degrees into radians.
constexpr float kRadiansPerDegree = 0x1.1DF46Ap-6f;  // 0.017453292 (bits 0x3C8EFA35)

// (3.1415925 * degrees) * (float nearest 1/180), carried in double.
double DegToRad(float degrees);
double ScaledCos(float degrees, float r);
double ScaledSin(float degrees, float r);
double OffsetCos(float c, float degrees, float r);
double OffsetSin(float c, float degrees, float r);
// outA = a + r cos(degrees), then outB = b + r sin(degrees).
void PointOnCircle(float a, float b, float degrees, float r, float* outA, float* outB);
// Distance between (x1, y1, z1) and (x2, y2, z2); the arguments come paired by axis.
double Distance3(double x1, double x2, double y1, double y2, double z1, double z2);
// (x - x) - x: -x for finite non-zero x, +0 for both zeros, NaN for infinities and NaN.
float Negate(float x);
