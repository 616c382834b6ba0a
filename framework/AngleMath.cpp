/*
 * Turns angles in degrees and radii into circle coordinates, carrying the arithmetic in double
 * until PointOnCircle stores floats.
 */
#include "AngleMath.h"

#include <cmath>

namespace {

constexpr float kPi = 0x1.921FB4p+1f;          // 3.1415925 (bits 0x40490FDA), one step below pi
constexpr float kOneOver180 = 0x1.6C16C2p-8f;  // 0.0055555557 (bits 0x3BB60B61)

}  // namespace

double DegToRad(float degrees) { return (static_cast<double>(kPi) * degrees) * kOneOver180; }

double ScaledCos(float degrees, float r) { return std::cos(DegToRad(degrees)) * r; }

double ScaledSin(float degrees, float r) { return std::sin(DegToRad(degrees)) * r; }

double OffsetCos(float c, float degrees, float r) { return ScaledCos(degrees, r) + c; }

double OffsetSin(float c, float degrees, float r) { return ScaledSin(degrees, r) + c; }

// For a = 10, b = 20, degrees = 0 and r = 5 this stores 15 and 20. The inputs come by value, so
// outA and outB may point at the caller's own a and b.
void PointOnCircle(float a, float b, float degrees, float r, float* outA, float* outB) {
    *outA = static_cast<float>(OffsetCos(a, degrees, r));
    *outB = static_cast<float>(OffsetSin(b, degrees, r));
}

double Distance3(double x1, double x2, double y1, double y2, double z1, double z2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double dz = z2 - z1;
    return std::sqrt((dz * dz + dy * dy) + dx * dx);
}

float Negate(float x) { return (x - x) - x; }
