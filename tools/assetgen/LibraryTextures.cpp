/*
 * Paints the library's images from formulas and noise. Each painter function makes an Image, lays
 * shapes on it through a Painter, later ones over earlier ones, and returns it; WoodGrain supplies
 * the colour wherever wood is needed. The u and v given to a Shade callback run from 0 to 1 over
 * the rectangle being filled, not over the whole image. PaintLibraryTextures gathers the results
 * in the order of LibraryMaterial.
 */
#include "LibraryTextures.h"

#include <cmath>

#include "Noise.h"
#include "Painter.h"

// Kept in enum order, since both the saved images and the scene's materials look up their names
// here by index.
const char* const kLibraryTextureFiles[kLibMaterialCount] = {"lib_floor.tga", "lib_carpet.tga",  "lib_shelf.tga",
                                                             "lib_wall.tga",  "lib_ceiling.tga", "lib_pillar.tga",
                                                             "lib_wood.tga",  "lib_lamp.tga"};

namespace {

// Bands vary with v, 20 light and dark cycles from 0 to 1, and the noise shifts their phase so
// that they waver. The ring term alone moves brightness between 0.82 and 0.94 of the base.
Color WoodGrain(float u, float v, const Color& base, uint32_t seed) {
    float n = FractalNoise(u, v * 0.25f, 8, 4, seed);
    float ring = 0.5f + 0.5f * std::sin((v * 40 + n * 6) * kPi);
    return base.Scaled(0.82f + 0.12f * ring + 0.12f * (n - 0.5f));
}

Image Floor() {
    Image image(256, 256);
    Painter p(image);
    const Color tones[4] = {Color::Hex(0x9A6234), Color::Hex(0x8A5228), Color::Hex(0xA86E3C), Color::Hex(0x7E4A24)};
    // Four rows of planks, their joints staggered.
    for (int row = 0; row < 4; ++row)
        for (int k = -1; k < 2; ++k) {
            // Odd rows shift by half a plank, 64 pixels, and start at -64, 64 and 192, so the
            // first and last stick out past the image. That is why k begins at -1.
            float x0 = (k + (row % 2) * 0.5f) * 128.0f;
            // The + 4 keeps the index from going negative: row 0 with k = -1 gives 3.
            Color base = tones[(row * 3 + k + 4) % 4];
            p.Shade({x0, row * 64.0f, 128, 64}, [&, row, k](float u, float v) {
                Color c = WoodGrain(v, u, base, 10 + row * 3 + k);
                // Distance in pixels to the nearest plank edge; the joint starts at 0.55
                // brightness and reaches full brightness 3 pixels in.
                float edge = std::min({u * 128, (1 - u) * 128, v * 64, (1 - v) * 64});
                return c.Scaled(0.55f + 0.45f * SmoothStep(edge / 3));
            });
        }
    return image;
}

// A tile of the carpet under the fighters: a diamond lattice with a rosette in each diamond.
Image Carpet() {
    Image image(512, 512);
    Painter p(image);
    p.Shade({0, 0, 512, 512}, [](float u, float v) {
        // u - v can be as low as -1, and fmod keeps the sign of its input, so 2 is added first.
        // The lattice lines follow the tile's two diagonals.
        float lu = std::fmod(u + v + 2, 1.0f), lv = std::fmod(u - v + 2, 1.0f);
        float line = std::min({std::fabs(lu), std::fabs(1 - lu), std::fabs(lv), std::fabs(1 - lv)});
        float r = std::hypot(u - 0.5f, v - 0.5f);
        float petals = std::cos(8 * std::atan2(v - 0.5f, u - 0.5f));
        Color c = Color::Hex(0x8A1A26).Mixed(Color::Hex(0x6A1020), SmoothStep((r - 0.2f) / 0.3f));
        c = c.Mixed(Color::Hex(0xD8A840), SmoothStep((0.025f - line) / 0.006f));
        // Painted over the gold: this blue covers line distances from 0.01 to 0.11 at up to 0.8
        // strength, so pure gold remains only within 0.01 of a line.
        c = c.Mixed(Color::Hex(0x2A3470), SmoothStep((0.05f - std::fabs(line - 0.06f)) / 0.006f) * 0.8f);
        auto disc = [r](float radius) { return 1 - SmoothStep((r - radius) / 0.004f); };
        // The cosine gives eight petals around the centre. At a petal's middle it is 1, so the
        // weight falls to zero at r = 0.08 + 1/9, about 0.19, just inside the 0.2 disc.
        c = c.Mixed(Color::Hex(0xC89030), SmoothStep((petals - (r - 0.08f) * 9) / 0.12f) * disc(0.2f));
        // The discs go from large to small, each covering the middle of the one before, which
        // leaves a gold ring, a blue field and a gold dot.
        c = c.Mixed(Color::Hex(0xE8C060), disc(0.09f));
        c = c.Mixed(Color::Hex(0x2A3A7A), disc(0.075f));
        c = c.Mixed(Color::Hex(0xE8C060), disc(0.025f));
        return c;
    });
    p.Noise({0, 0, 512, 512}, 0.14f, 32, 5);
    return image;
}

Image Shelf() {
    Image image(512, 512);
    Painter p(image);
    Color frame = Color::Hex(0x4A2A16);
    p.Shade({0, 0, 512, 512}, [&](float u, float v) { return WoodGrain(u, v, frame, 21); });
    const Color spines[] = {Color::Hex(0x8C1C1C), Color::Hex(0x1E4A2E), Color::Hex(0x1E2E5A), Color::Hex(0x6A4420),
                            Color::Hex(0xB08A3A), Color::Hex(0x5A1A4A), Color::Hex(0x2A5A5A), Color::Hex(0x9A5A2A)};
    for (int shelf = 0; shelf < 4; ++shelf) {
        // Each shelf takes 128 pixels: 108 for the books' recess, starting 10 down, and the last
        // 10 for the board drawn below.
        float top = shelf * 128.0f + 10, bottom = shelf * 128.0f + 118;
        p.Fill({8, top, 496, bottom - top}, Color::Hex(0x1A0C06));
        float x = 10;
        int n = 0;
        while (x < 500) {
            float h = Hash(n, shelf, 3), w = 14 + 16 * Hash(n, shelf, 4);
            // The last book is cut to end at 502. As x is below 500 here, more than 2 pixels
            // remain, so the spine keeps a positive width after the 1.5 gap, and the next x ends
            // the loop.
            if (x + w > 502) w = 502 - x;
            float height = (bottom - top) * (0.62f + 0.34f * h);
            // The % 8 keeps the index in range even if the hash comes out as exactly 1.
            Color c = spines[static_cast<int>(Hash(n, shelf, 5) * 8) % 8].Scaled(0.8f + 0.4f * Hash(n, shelf, 6));
            Rect book{x, bottom - height, w - 1.5f, height};
            p.Shade(book, [&](float u, float v) {
                // Darker at both edges and brightest in the middle, so that a flat strip looks
                // like a rounded spine.
                float round = 0.7f + 0.3f * std::sin(u * kPi);
                Color s = c.Scaled(round);
                if (std::fabs(v - 0.15f) < 0.02f || std::fabs(v - 0.8f) < 0.02f) s = Color::Hex(0xD8B050).Scaled(round);
                if (std::fabs(v - 0.45f) < 0.08f && std::fabs(u - 0.5f) < 0.3f) s = s.Scaled(1.25f);
                return s;
            });
            x += w;
            ++n;
        }
        // The shelf board above throws a shadow on the books' tops.
        p.VerticalGradient({8, top, 496, 24}, Color{0, 0, 0, 0.65f}, Color{0, 0, 0, 0});
        p.Shade({0, bottom, 512, 10},
                [&](float u, float v) { return WoodGrain(u, v, frame.Scaled(1.3f), 22).Scaled(1.1f - 0.3f * v); });
    }
    // Both ends have the same colour, so this is an even darkening of the left 10 pixels.
    p.VerticalGradient({0, 0, 10, 512}, Color{0, 0, 0, 0.3f}, Color{0, 0, 0, 0.3f});
    return image;
}

Image Wall() {
    Image image(256, 256);
    Painter p(image);
    p.Shade({0, 0, 256, 256}, [](float u, float v) { return WoodGrain(u, v, Color::Hex(0x5A3620), 31); });
    // An arched window with daylight behind it.
    p.RoundRect({64, 40, 128, 200}, 60, Color::Hex(0x2A180C));
    // Inset 12 pixels from the frame at the top and sides; both end at y = 240, so the window has
    // no sill.
    p.Shade({76, 52, 104, 188}, [](float u, float v) {
        float arch = std::hypot(u - 0.5f, (v - 0.28f) * 0.55f);
        // Zero alpha outside the arch, which is tested only in the upper 28 percent of the window.
        if (v < 0.28f && arch > 0.5f) return Color{0, 0, 0, 0};
        Color sky = Color::Hex(0xFFF4D8).Mixed(Color::Hex(0xA8D0F0), v);
        bool bar = std::fabs(u - 0.5f) < 0.03f || std::fabs(v - 0.55f) < 0.015f;
        return bar ? Color::Hex(0x2A180C) : sky;
    });
    p.Glow(128, 130, 120, Color::Hex(0xFFE8B0, 0.35f), 2);
    return image;
}

Image Ceiling() {
    Image image(256, 256);
    Painter p(image);
    p.Shade({0, 0, 256, 256}, [](float u, float v) { return WoodGrain(u, v, Color::Hex(0x3A2212), 41); });
    p.Shade({24, 24, 208, 208}, [](float u, float v) {
        float edge = std::min({u, 1 - u, v, 1 - v});
        return Color::Hex(0x6A4428).Mixed(Color::Hex(0x8A6038), SmoothStep((edge - 0.05f) / 0.1f));
    });
    p.Star(128, 128, 8, 40, 18, 0, Color::Hex(0xC8A050, 0.8f));
    return image;
}

Image Pillar() {
    Image image(256, 256);
    Painter p(image);
    p.Shade({0, 0, 256, 256}, [](float u, float v) {
        // A whole number of flutes, 8, lets the image wrap around without a seam. The stage
        // repeats it twice around a pillar, giving 16.
        float flute = 0.5f + 0.5f * std::cos(u * 2 * kPi * 8);
        float vein = FractalNoise(u, v, 4, 5, 51);
        Color c = Color::Hex(0xE8E0D0).Mixed(Color::Hex(0xB8A890), 0.5f * vein);
        return c.Scaled(0.8f + 0.2f * flute);
    });
    return image;
}

Image Wood() {
    Image image(256, 256);
    Painter(image).Shade({0, 0, 256, 256}, [](float u, float v) { return WoodGrain(u, v, Color::Hex(0x7A4A28), 61); });
    return image;
}

Image Lamp() {
    Image image(128, 128, Color::Hex(0xFFD890));
    Painter p(image);
    p.VerticalGradient({0, 0, 128, 128}, Color::Hex(0xFFF0C8), Color::Hex(0xE8A050));
    p.Glow(64, 64, 60, Color::Hex(0xFFFFFF, 0.5f), 1.5f);
    return image;
}

}  // namespace

// The push order must match LibraryMaterial: WriteLibraryStage pairs image m with file name m, so
// a swap would save a picture under another's name.
std::vector<Image> PaintLibraryTextures() {
    std::vector<Image> images;
    images.push_back(Floor());
    images.push_back(Carpet());
    images.push_back(Shelf());
    images.push_back(Wall());
    images.push_back(Ceiling());
    images.push_back(Pillar());
    images.push_back(Wood());
    images.push_back(Lamp());
    return images;
}
