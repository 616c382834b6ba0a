/*
 * Paints four square glowing pictures with alpha and writes them as TGA files. Each starts in
 * Shot, where a function of radius and angle sums bell-shaped falloffs into a glow strength, and
 * Ramp turns that strength into colour and alpha. Three of them then get sharp shapes drawn on top
 * with Painter.
 */
#include "ShotImages.h"

#include <cmath>
#include <functional>

#include "Image.h"
#include "Math3d.h"
#include "Painter.h"

namespace {

// A shot drawn from its centre outwards: shade(r, angle) with r = 1 at the picture's edge.
Image Shot(int size, const std::function<Color(float r, float angle)>& shade) {
    Image image(size, size);
    Painter(image).Shade({0, 0, static_cast<float>(size), static_cast<float>(size)}, [&](float u, float v) {
        float x = u * 2 - 1, y = v * 2 - 1;
        Color c = shade(std::hypot(x, y), std::atan2(y, x));
        // Corners reach r = 1.41, so the fade uses the larger of |x| and |y| instead. It starts at
        // 0.9 and takes alpha towards 0 at all four borders, so a wide glow shows no square edge.
        c.a = Clamp01(c.a) * (1 - SmoothStep((std::max(std::fabs(x), std::fabs(y)) - 0.9f) / 0.1f));
        return c;
    });
    return image;
}

// Alpha follows the glow but the core colour follows its square: a glow of 0.5 is half opaque with
// only a quarter of the core colour. Sums above 1 saturate into a solid core.
Color Ramp(const Color& core, const Color& rim, float glow) {
    Color c = rim.Mixed(core, Clamp01(glow * glow));
    c.a = Clamp01(glow);
    return c;
}

// Oriha's spread: a crimson orb with a white core and eight soft rays.
Image OrihaSpread() {
    return Shot(256, [](float r, float a) {
        float core = std::exp(-std::pow(r / 0.22f, 2.0f)) * 1.4f;
        float halo = std::exp(-std::pow(r / 0.55f, 2.0f)) * 0.7f;
        // The clamp leaves dark gaps between rays and the power narrows them: a cosine of 0.8
        // drops to about 0.11. A whole multiple of the angle avoids a seam where atan2 jumps.
        float rays = std::pow(std::max(0.0f, std::cos(4 * a)), 10.0f) * std::exp(-r * 2.2f) * 0.9f;
        float ring = std::exp(-std::pow((r - 0.48f) / 0.035f, 2.0f)) * 0.6f;
        return Ramp(Color::Hex(0xFFFFFF), Color::Hex(0xF02848), core + halo + rays + ring);
    });
}

// Oriha's fan: a glowing paper charm with red marks.
Image OrihaFan() {
    Image image = Shot(128, [](float r, float) {
        return Ramp(Color::Hex(0xFFF4C0), Color::Hex(0xFF9830), std::exp(-std::pow(r / 0.6f, 2.0f)) * 0.8f);
    });
    Painter p(image);
    // Each rectangle covers the middle of the one before, leaving a pale margin 3 pixels wide and
    // a red frame of 2, so the order matters.
    p.RoundRect({46, 22, 36, 84}, 3, Color::Hex(0xFFFCF0));
    p.RoundRect({49, 25, 30, 78}, 2, Color::Hex(0xE02030));
    p.RoundRect({51, 27, 26, 74}, 2, Color::Hex(0xFFFCF0));
    for (int i = 0; i < 4; ++i) p.Capsule({56, 36.0f + i * 16}, {72, 40.0f + i * 16}, 1.8f, Color::Hex(0xC81828));
    p.Ellipse(64, 96, 5, 5, Color::Hex(0xC81828));
    return image;
}

// Kesuna's spread: a violet five-pointed star in a blue glow.
Image KesunaSpread() {
    Image image = Shot(128, [](float r, float) {
        float glow = std::exp(-std::pow(r / 0.5f, 2.0f)) * 0.9f + std::exp(-std::pow(r / 0.15f, 2.0f));
        return Ramp(Color::Hex(0xFFFFFF), Color::Hex(0x4878FF), glow);
    });
    Painter p(image);
    // The top spike reaches 40 above the star's centre but the lower ones only about 32 below, so
    // the centre sits 2 pixels under the picture's.
    p.Star(64, 66, 5, 40, 17, 0, Color::Hex(0xB088FF, 0.9f));
    p.Star(64, 66, 5, 28, 12, 0, Color::Hex(0xF0E8FF));
    return image;
}

// Kesuna's fan: a green ring of light with sparkles on it.
Image KesunaFan() {
    Image image = Shot(128, [](float r, float a) {
        float ring = std::exp(-std::pow((r - 0.5f) / 0.08f, 2.0f)) * 1.2f;
        float inner = std::exp(-std::pow(r / 0.3f, 2.0f)) * 0.5f;
        float runes = std::exp(-std::pow((r - 0.36f) / 0.02f, 2.0f)) * (0.5f + 0.5f * std::cos(a * 12));
        return Ramp(Color::Hex(0xF0FFF0), Color::Hex(0x30D880), ring + inner + runes * 0.7f);
    });
    Painter p(image);
    for (int i = 0; i < 4; ++i) {
        float a = kPi / 2 * i + 0.4f;
        // 32 pixels from the centre is r = 0.5 in a 128-pixel picture, right on the ring.
        float x = 64 + std::cos(a) * 32, y = 64 + std::sin(a) * 32;
        p.Star(x, y, 4, 10, 2.5f, 0, Color::Hex(0xFFFFFF));
    }
    return image;
}

}  // namespace

bool WriteShotImages(const std::string& materialRoot) {
    std::string a = materialRoot + "/character/oriha/", b = materialRoot + "/character/kesuna/";
    bool ok = OrihaSpread().WriteTga(a + "01_eff_01.tga");
    ok &= OrihaFan().WriteTga(a + "01_eff_02.tga");
    ok &= KesunaSpread().WriteTga(b + "02_eff_01.tga");
    ok &= KesunaFan().WriteTga(b + "02_eff_02.tga");
    return ok;
}
