/*
 * Computes ridge heights around a closed ring from seeded hashes and noise, so the same range and
 * position give the same height on every call.
 */
#include "SummerMountains.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

const MountainRange kMountainRanges[2] = {
    {760, 80, 95, 132, 0.0f, 0.5f, Color::Hex(0x3C6A3A), Color::Hex(0x7F9E94), 141},
    {862, 80, 108, 164, 0.5f, 1.0f, Color::Hex(0x5F7688), Color::Hex(0x9DB0B8), 171},
};

namespace {

constexpr int kPeaks = 36;  // per range, overlapping

}  // namespace

float RidgeHeight(const MountainRange& range, float s) {
    // The highest of the peaks here, each with concave flanks, and a rough edge along it all.
    float top = 0;
    for (int i = 0; i < kPeaks; ++i) {
        float centre = (i + Hash(i, 0, range.seed)) / kPeaks;
        float halfWidth = (0.8f + 1.6f * Hash(i, 1, range.seed)) / kPeaks;
        float height = 0.25f + 0.75f * std::pow(Hash(i, 2, range.seed), 1.5f);
        // The remainder gives the shorter way round the ring: from 0.98 to a centre at 0.01 is
        // 0.03, so peaks continue across the seam.
        float d = std::fabs(std::remainder(s - centre, 1.0f)) / halfWidth;
        if (d < 1) top = std::max(top, height * std::pow(1 - d, 1.6f));
    }
    float rough = FractalNoise(s, 0.9f, 90, 3, range.seed + 13) - 0.5f;
    // The roughness shifts the ridge by at most 0.04 of the range between low and high.
    return Lerp(range.low, range.high, Clamp01(top + 0.08f * rough));
}

Vec3 RingDirection(float s) {
    float a = 2 * kPi * s;
    return {std::sin(a), 0, std::cos(a)};
}
