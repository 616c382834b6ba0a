#include "SummerMountains.h"

#include "Noise.h"

const MountainRange kMountainRanges[2] = {
    {760, 80, 95, 140, 0.0f, 0.5f, Color::Hex(0x3C6A3A), Color::Hex(0x7F9E94), 141},
    {862, 80, 108, 168, 0.5f, 1.0f, Color::Hex(0x5F7688), Color::Hex(0x9DB0B8), 171},
};

float RidgeHeight(const MountainRange& range, float s) {
    // Sharp peaks where the noise crosses its middle, taller in some stretches than in others.
    float massif = FractalNoise(s, 0.3f, 4, 2, range.seed);
    float crest = 1 - std::fabs(2 * FractalNoise(s, 0.7f, 9, 5, range.seed + 7) - 1);
    float rough = FractalNoise(s, 0.9f, 90, 3, range.seed + 13) - 0.5f;
    return Lerp(range.low, range.high, Clamp01((0.25f + 0.75f * massif) * crest * crest + 0.1f * rough));
}

Vec3 RingDirection(float s) {
    float a = 2 * kPi * s;
    return {std::sin(a), 0, std::cos(a)};
}
