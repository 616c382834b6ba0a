/*
 * Composes the title screen and two name plates in memory and saves them as TGA files under the
 * material root. Each picture is built from back to front: painted background, rendered
 * characters, then text. The characters come from RenderCharacter on transparent pictures, so
 * Paste blends them over what is already there. Positions are fixed pixels for the canvas sizes
 * used here.
 */
#include "InterfaceImages.h"

#include <cmath>
#include <filesystem>

#include "CharacterMotion.h"
#include "CharacterRender.h"
#include "Noise.h"
#include "Painter.h"
#include "TextPainter.h"

namespace {

// Draws text centred on x.
void CentredText(TextPainter& text, Image& image, const std::string& utf8, int x, int y, const TextStyle& style) {
    text.Draw(image, utf8, x - text.Width(utf8, style.pixelSize) / 2, y, style);
}

Image Title() {
    Image image(800, 600);
    Painter p(image);
    p.Shade({0, 0, 800, 600}, [](float u, float v) {
        Color top = Color::Hex(0x1A1448), middle = Color::Hex(0x5A3A8A), bottom = Color::Hex(0xF0A0B8);
        // Both halves reach the middle colour at v = 0.55, so the gradient has no break there.
        Color c = v < 0.55f ? top.Mixed(middle, v / 0.55f) : middle.Mixed(bottom, (v - 0.55f) / 0.45f);
        float swirl = FractalNoise(u, v, 4, 4, 201);
        return c.Scaled(0.9f + 0.2f * swirl);
    });
    for (int i = 0; i < 160; ++i) {
        // Hashing the index with a fixed seed puts the stars in the same places on every run.
        // Cubing favours small ones: a hash of 0.5 gives a size of 0.875, against a limit of 2.8.
        float x = Hash(i, 0, 202) * 800, y = Hash(i, 1, 202) * 420,
              size = 0.6f + 2.2f * std::pow(Hash(i, 2, 202), 3.0f);
        p.Glow(x, y, size * 4, Color::Hex(0xFFF8E0, 0.8f), 2);
        p.Ellipse(x, y, size * 0.6f, size * 0.6f, Color::Hex(0xFFFFFF));
    }
    p.Glow(400, 250, 330, Color::Hex(0xFFD8F0, 0.45f), 1.6f);
    // A ring of light behind the name.
    for (int i = 0; i < 720; ++i) {
        float a = 2 * kPi * i / 720;
        p.Ellipse(400 + std::cos(a) * 250, 205 + std::sin(a) * 120, 1.2f, 1.2f, Color::Hex(0xFFE8B0, 0.5f));
    }
    RasterCamera camera{{0, 2.3f, -7.0f}, {0, 1.92f, 0}};
    Image oriha = RenderCharacter(Oriha(), 360, 560, camera, kClipIdle, 15, 30);
    Image kesuna = RenderCharacter(Kesuna(), 360, 560, camera, kClipIdle, 20, -28);
    // These glows must come before the pastes to stay behind the characters.
    p.Glow(150, 380, 230, Color::Hex(0xFFC8D8, 0.7f), 1.4f);
    p.Glow(650, 380, 230, Color::Hex(0xC8C8FF, 0.7f), 1.4f);
    // The 360 by 560 pictures overhang the canvas at the sides and bottom, and Paste clips them.
    image.Paste(oriha, -30, 90);
    image.Paste(kesuna, 470, 90);

    TextPainter text;
    // The name is drawn twice at one position, the halo first so that the lettering lands on top
    // of it.
    TextStyle halo{112, Color::Hex(0xFFFFFF), Color::Hex(0xFFFFFF), Color::Hex(0xFFE0F0, 0.35f), 16};
    CentredText(text, image, "Velmoria", 400, 240, halo);
    TextStyle name{112, Color::Hex(0xFFFFFF), Color::Hex(0xF8C860), Color::Hex(0x6A2A8A), 6};
    CentredText(text, image, "Velmoria", 400, 240, name);
    TextStyle trial{40, Color::Hex(0xFFFFFF), Color::Hex(0xFFE0E8), Color::Hex(0xC02850), 4};
    CentredText(text, image, "お試し版", 560, 305, trial);
    // The gradient ends at y = 570 with the same colour and alpha as the solid strip that starts
    // there, so no line shows between them.
    p.VerticalGradient({0, 510, 800, 60}, Color{0, 0, 0, 0.0f}, Color{0.05f, 0.02f, 0.12f, 0.55f});
    p.Fill({0, 570, 800, 30}, Color{0.05f, 0.02f, 0.12f, 0.55f});
    TextStyle prompt{30, Color::Hex(0xFFFFFF), Color::Hex(0xFFF0C0), Color::Hex(0x301850), 3};
    CentredText(text, image, "Enterキーを押してください", 400, 562, prompt);
    return image;
}

// The plate (466 by 207 from the top left) on a 512 by 256 canvas: a framed panel with a
// portrait and the name, its edge fading out.
Image NamePlate(const CharacterDesign& d, const std::string& name, const std::string& reading, const Color& main,
                const Color& deep) {
    const float w = 466, h = 207;
    Image image(512, 256);
    Painter p(image);
    // Soft outer edge, then the panel.
    for (int i = 0; i < 8; ++i)
        p.RoundRect({4.0f - i * 0.5f, 4.0f - i * 0.5f, w - 8 + i, h - 8 + i}, 24 + i * 0.5f, Color{0, 0, 0, 0.08f});
    // The panel is drawn white on its own canvas as a mask, then recoloured below. Its alpha is
    // multiplied, not replaced, so the rounded corners stay smooth.
    Image panel(512, 256);
    Painter(panel).RoundRect({6, 6, w - 12, h - 12}, 22, Color{1, 1, 1, 1});
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) {
            Color& c = panel.At(x, y);
            if (c.a <= 0) continue;
            float v = y / h, u = x / w;
            Color fill = main.Mixed(deep, v);
            // A diagonal light band centred at u = 0.2 at the top and 0.8 at the bottom. It adds
            // the full 0.18 within 0.25 of that line and nothing beyond 0.45.
            float sheen = SmoothStep((0.45f - std::fabs(u - v * 0.6f - 0.2f)) / 0.2f) * 0.18f;
            // The panel fades in from nothing over the left fifth and eases down to 0.82 over the
            // right third.
            float fade = SmoothStep(u * 5) * (0.82f + 0.18f * SmoothStep((1 - u) * 3));
            c = {std::min(1.0f, fill.r + sheen), std::min(1.0f, fill.g + sheen), std::min(1.0f, fill.b + sheen),
                 c.a * fade};
        }
    image.Paste(panel, 0, 0);
    Color gold = Color::Hex(0xF0D070);
    p.RoundRectOutline({12, 12, w - 24, h - 24}, 18, 2.5f, gold);
    p.RoundRectOutline({19, 19, w - 38, h - 38}, 12, 1.2f, gold.WithAlpha(0.8f));
    // Portrait in a round window.
    float cx = 104, cy = 103, radius = 72;
    // The pale disc drawn next covers all but a gold rim 5 pixels wide.
    p.Ellipse(cx, cy, radius + 5, radius + 5, gold);
    p.Ellipse(cx, cy, radius, radius, Color::Hex(0xFFF6F0));
    Image face = RenderCharacter(d, 160, 160, {{0, 3.13f, -2.5f}, {0, 2.88f, 0}}, kClipIdle, 0, 12);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            // Measured from pixel centres to the middle of the 160-pixel portrait.
            float dist = std::hypot(x + 0.5f - 80, y + 0.5f - 80);
            // Alpha is kept up to 71 pixels from the middle and reaches 0 at 72, a soft edge one
            // pixel wide that matches the window's radius.
            face.At(x, y).a *= Clamp01(radius - dist);
        }
    // Pasting at (24, 23) puts the portrait's middle on the window's centre.
    image.Paste(face, static_cast<int>(cx - 80), static_cast<int>(cy - 80));

    TextPainter text;
    TextStyle big{72, Color::Hex(0xFFFFFF), Color::Hex(0xFFF0D0), deep.Scaled(0.5f), 5};
    text.Draw(image, name, 200, 118, big);
    TextStyle small{22, gold, gold, Color{0, 0, 0, 0.6f}, 2};
    text.Draw(image, reading, 206, 160, small);
    return image;
}

}  // namespace

bool WriteInterfaceImages(const std::string& materialRoot) {
    std::string title = materialRoot + "/interface/title/";
    std::string battle = materialRoot + "/interface/battle/";
    // Creates missing parent folders and accepts existing ones; this overload throws on failure
    // instead of making the function return false.
    std::filesystem::create_directories(title);
    std::filesystem::create_directories(battle);
    bool ok = Title().WriteTga(title + "title.tga");
    // `&=` doesn't short-circuit, so both plates are still written when an earlier file fails, and
    // the result is true only if all three succeed.
    ok &= NamePlate(Oriha(), "オリハ", "ORIHA", Color::Hex(0xE04050), Color::Hex(0x701828))
              .WriteTga(battle + "01_namespace.tga");
    ok &= NamePlate(Kesuna(), "ケスナ", "KESUNA", Color::Hex(0x7A50C8), Color::Hex(0x2A1858))
              .WriteTga(battle + "02_namespace.tga");
    return ok;
}
