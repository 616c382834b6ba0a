#include "SummerTextures.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "MeshBuilder.h"
#include "Painter.h"
#include "SummerMountains.h"

const char* const kSummerTextureFiles[kSumMaterialCount] = {"soramine_grass.tga", "soramine_plaza.tga",
                                                            "soramine_ring.tga",  "soramine_mountain.tga",
                                                            "soramine_tree.tga",  "soramine_torii.tga"};
const char* const kSkyTextureFile = "soramine_sky.tga";

namespace {

Image Grass() {
    Image image(256, 256);
    Painter p(image);
    p.Shade({0, 0, 256, 256}, [](float u, float v) {
        float n = FractalNoise(u, v, 4, 5, 71);
        return Color::Hex(0x4E9A30)
            .Mixed(Color::Hex(0x2E6A1C), n)
            .Mixed(Color::Hex(0x8AC040), 0.3f * FractalNoise(u, v, 16, 2, 72));
    });
    for (int i = 0; i < 420; ++i) {
        float x = Hash(i, 1, 73) * 256, y = Hash(i, 2, 73) * 256, lean = (Hash(i, 3, 73) - 0.5f) * 6;
        Color c = Color::Hex(Hash(i, 4, 73) > 0.5f ? 0x78C048 : 0x2A5A18, 0.7f);
        for (float dx : {0.0f, 256.0f, -256.0f}) p.Capsule({x + dx, y}, {x + dx + lean, y - 7}, 0.8f, c);
    }
    for (int i = 0; i < 40; ++i) {
        float x = Hash(i, 5, 74) * 248 + 4, y = Hash(i, 6, 74) * 248 + 4;
        Color c = Color::Hex(Hash(i, 7, 74) > 0.6f ? 0xFFF070 : 0xFFFFFF);
        p.Ellipse(x, y, 1.8f, 1.8f, c);
    }
    return image;
}

// Flagstones with grass in the joints.
Image Plaza() {
    Image image(256, 256);
    Painter p(image);
    p.Fill({0, 0, 256, 256}, Color::Hex(0x5A8A38));
    for (int row = 0; row < 4; ++row)
        for (int k = -1; k < 3; ++k) {
            float w = 128, x0 = (k + (row % 2) * 0.5f) * w;
            float tone = 0.85f + 0.25f * Hash(row, k + 4, 81);
            Color stone = Color::Hex(0xC8BCA4).Scaled(tone);
            p.RoundRect({x0 + 3, row * 64.0f + 3, w - 6, 58}, 6, stone);
            p.Shade({x0 + 3, row * 64.0f + 3, w - 6, 58}, [&](float u, float v) {
                float n = FractalNoise(u, v, 4, 4, 82 + row * 7 + k);
                return Color{0, 0, 0, 0.25f * n * SmoothStep(std::min({u, 1 - u, v, 1 - v}) * 20)};
            });
        }
    return image;
}

// Dark granite kerbstones marking the fighting ring; u runs round it, v across it.
Image Ring() {
    Image image(256, 64);
    Painter p(image);
    p.Fill({0, 0, 256, 64}, Color::Hex(0x3A5A30));
    for (int i = 0; i < 8; ++i) {
        Color stone = Color::Hex(0x6A6A72).Scaled(0.85f + 0.3f * Hash(i, 0, 85));
        p.RoundRect({i * 32.0f + 1.5f, 4, 29, 56}, 4, stone);
    }
    p.Noise({0, 0, 256, 64}, 0.3f, 16, 86);
    p.VerticalGradient({0, 4, 256, 10}, Color{1, 1, 1, 0.15f}, Color{1, 1, 1, 0});
    return image;
}

// Mountain slopes under a sun from the left of the gate (+z): each texel is shaded by the
// slope that the ridge line and the gullies below it give the mountainside, and mist gathers
// towards the foot. u runs round the ring and v from each range's foot up to its ridge, as the
// ring's mesh maps them (atlas insets included).
Image Mountain() {
    const int width = 2048, height = 256;
    Image image(width, height);
    Painter p(image);
    const Vec3 sun = Normalize({-0.5f, 0.7f, -0.5f});
    for (const MountainRange& range : kMountainRanges) {
        const float rows = range.v1 - range.v0, circumference = 2 * kPi * range.radius;
        p.Shade({0, range.v0 * height, static_cast<float>(width), rows * height}, [&](float u, float v) {
            float s = (u - kAtlasInset) / (1 - 2 * kAtlasInset);
            float t = Clamp01((v * rows - kAtlasInset) / (rows - 2 * kAtlasInset));
            // The ridge's slope, taken over a wider stretch further down: spurs that broaden
            // below each peak, lit on one side and shaded on the other.
            const float e = (0.5f + 40 * (1 - t)) / width;
            float ridgeSlope = (RidgeHeight(range, s + e) - RidgeHeight(range, s - e)) / (2 * e * circumference);
            const float g = 0.5f / width;
            auto gully = [&](float at) { return FractalNoise(at, t * 0.004f, 160, 3, range.seed + 20); };
            float gullySlope = (gully(s + g) - gully(s - g)) / (2 * g) / 160;
            float across = ridgeSlope + 0.5f * gullySlope;
            float a = 2 * kPi * s;
            Vec3 inward = RingDirection(s) * -1.0f, along{std::cos(a), 0, -std::sin(a)};
            Vec3 normal = Normalize(inward + Vec3{0, 0.6f, 0} + along * (-3 * across));
            float light = 0.4f + 0.85f * std::max(0.0f, Dot(normal, sun));
            float forest = FractalNoise(s, t * 0.03f, 128, 3, range.seed + 30);
            Color lit = range.slope.Scaled(light * (0.85f + 0.3f * forest));
            float mist = 0.2f + 0.5f * (1 - t) * (1 - t);
            return lit.Mixed(range.haze, mist);
        });
    }
    return image;
}

Image Tree() {
    Image image(256, 256);
    Painter p(image);
    p.Shade({0, 0, 64, 256}, [](float u, float v) {
        float bark = FractalNoise(u * 0.25f, v, 8, 4, 101);
        return Color::Hex(0x6A4A30).Scaled(0.7f + 0.5f * bark * (0.6f + 0.4f * std::sin(u * kPi)));
    });
    p.Shade({64, 0, 192, 256}, [](float u, float v) {
        float leaves = FractalNoise(u, v, 12, 4, 102);
        Color c = Color::Hex(0x2E7A2A).Mixed(Color::Hex(0x7AC048), SmoothStep((leaves - 0.45f) / 0.2f));
        return c.Scaled(0.65f + 0.45f * v);  // t grows upwards: the crowns are lit from above
    });
    return image;
}

Image Torii() {
    Image image(128, 128);
    Painter p(image);
    p.Shade({0, 0, 128, 96}, [](float u, float v) {
        return Color::Hex(0xE0482A).Scaled(0.85f + 0.15f * FractalNoise(u, v, 4, 3, 111));
    });
    p.Fill({0, 96, 128, 32}, Color::Hex(0x201818));
    return image;
}

}  // namespace

std::vector<Image> PaintSummerTextures() {
    std::vector<Image> images;
    images.push_back(Grass());
    images.push_back(Plaza());
    images.push_back(Ring());
    images.push_back(Mountain());
    images.push_back(Tree());
    images.push_back(Torii());
    return images;
}

namespace {

// A heap of round puffs rising from the base row: grey-blue undersides, white tops. The image's
// rows grow upwards on the dome, and its columns wrap around.
void CloudHeap(Painter& p, float x, float base, float width, float height, int puffs, uint32_t seed) {
    for (int i = 0; i < puffs; ++i) {
        float h = std::pow(Hash(i, 0, seed), 1.4f);
        float spread = width * (1 - 0.55f * h) * (h > 0.85f ? 1.5f : 1.0f);
        float cx = x + (Hash(i, 1, seed) - 0.5f) * spread, cy = base + h * height;
        float r = (16 + 26 * Hash(i, 2, seed)) * (1 - 0.45f * h);
        for (float wrap : {-1024.0f, 0.0f, 1024.0f}) {
            p.Ellipse(cx + wrap, cy, r, r * 1.5f, Color::Hex(0xB8C8DE));
            p.Ellipse(cx + wrap - r * 0.1f, cy + r * 0.35f, r * 0.9f, r * 1.3f, Color::Hex(0xFFFFFF));
        }
    }
}

}  // namespace

Image PaintSummerSky() {
    Image image(1024, 512);
    Painter p(image);
    p.Shade({0, 0, 1024, 512}, [](float, float t) {
        float up = Clamp01((t - 0.14f) / 0.86f);
        return Color::Hex(0xCDEBFA)
            .Mixed(Color::Hex(0x5AAAF0), SmoothStep(up * 1.6f))
            .Mixed(Color::Hex(0x1E64D0), SmoothStep((up - 0.45f) * 1.8f));
    });
    // Low summer clouds all round, two towering thunderheads, a few thin streaks above.
    for (int i = 0; i < 16; ++i)
        CloudHeap(p, 1024 * (i + Hash(i, 9, 160)) / 16, 84, 90 + 60 * Hash(i, 8, 160), 30 + 40 * Hash(i, 7, 160), 14,
                  161 + i);
    CloudHeap(p, 180, 84, 170, 200, 70, 190);
    CloudHeap(p, 650, 84, 130, 150, 50, 191);
    for (int i = 0; i < 6; ++i) {
        float x = 1024 * Hash(i, 1, 170), y = 300 + 120 * Hash(i, 2, 170);
        p.Capsule({x, y}, {x + 160, y + 8}, 5, Color{1, 1, 1, 0.35f});
    }
    return image;
}
