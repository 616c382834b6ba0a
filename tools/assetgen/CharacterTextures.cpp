/*
 * Computes a character's body, face and prop pictures from the colours and options of its design.
 * Each picture starts grey, and PaintRegion then runs a small shader over one atlas region at a
 * time, giving it (s, t) within that region. Toon, Band and HairShade are the shared building
 * blocks of those shaders. Order matters within a picture, since later paint covers earlier paint.
 */
#include "CharacterTextures.h"

#include <cmath>

#include "Noise.h"
#include "Painter.h"

namespace {

Rect PixelRect(const Image& image, const UvRegion& r) {
    // Turns UV fractions into pixels, so the same region works for any picture size.
    return {r.u0 * image.Width(), r.v0 * image.Height(), (r.u1 - r.u0) * image.Width(), (r.v1 - r.v0) * image.Height()};
}

// Cel shading around a part: s = 0 is its back, 0.25 and 0.75 its sides.
float Toon(float s) {
    float side = std::fabs(std::sin(2 * kPi * s));
    // Shade drops in a narrow step as side goes from 0.72 to 0.84, which gives the hard cel edge.
    // The front, s = 0.5, gets 1.0, and a side at s = 0.25 gets 1 - 0.16 - 0.06 = 0.78.
    return 1.0f - 0.16f * SmoothStep((side - 0.72f) / 0.12f) - 0.06f * side;
}

// Returns 1 within halfWidth of the centre and falls to 0 over a further `soft`, which must not be
// 0. Band(t, 0.1, 0.012) is full from 0.088 to 0.112 and gone by 0.084 and 0.116. Given a distance
// and centre 0, it draws a soft dot.
float Band(float x, float centre, float halfWidth, float soft = 0.004f) {
    return 1 - SmoothStep((std::fabs(x - centre) - halfWidth) / soft);
}

// The painted shape of a region, at (s, t) of the part that uses it.
using PartShader = std::function<Color(float s, float t)>;

void PaintRegion(Image& image, const UvRegion& region, const PartShader& shade) {
    Painter(image).Shade(PixelRect(image, region), [&](float s, float t) {
        Color c = shade(s, t);
        // Mixing colours also mixes their alpha, so the region is made opaque here whatever the
        // shader returned.
        c.a = 1;
        return c;
    });
}

Image PaintBody(const CharacterDesign& d) {
    Image image(512, 512, Color::Hex(0x808080));
    // The prop decides the whole outfit: a wand selects one set of patterns, and everything else
    // gets the other.
    bool maiden = d.prop == PropKind::Wand;

    PaintRegion(image, atlas::kTorso, [&](float s, float t) {
        Color c = d.top;
        float front = std::fabs(s - 0.5f);
        if (maiden) {
            // Half the width of the V, from 0 at t = 0.5 to 0.16 at t = 1, so the collar opens
            // upwards from a point.
            float lapel = (t - 0.5f) * 0.32f;
            if (t > 0.5f && front < lapel) c = d.topAccent;  // inner collar in the V
            // The trim follows just outside the V. The last factor cuts it off at t = 0.5, as the
            // band would otherwise run on a little below the point.
            c = c.Mixed(d.topAccent, Band(front, lapel + 0.012f, 0.008f) * (t > 0.5f ? 1.0f : 0.0f));
            if (t < 0.16f) c = d.skirt.Mixed(d.skirtAccent, Band(t, 0.1f, 0.012f));
        } else {
            // The accent runs from t = 0.84 up to a scalloped edge between 0.86 and 0.89, then
            // turns back into the top colour over 1/60 of t.
            if (t > 0.84f)
                c = d.topAccent.Mixed(d.top,
                                      SmoothStep((0.86f + 0.03f * std::fabs(std::sin(s * 2 * kPi * 9)) - t) * -60));
            if (t < 0.12f) c = Color::Hex(0x20142C);
            if (t < 0.12f && front < 0.035f) c = Color::Hex(0xF0C050);
            // Four gold dots down the front; doubling the s distance makes each half as wide in s
            // as it is tall in t.
            for (float b : {0.3f, 0.45f, 0.6f, 0.75f})
                c = c.Mixed(Color::Hex(0xF0C050), Band(std::hypot((s - 0.5f) * 2.0f, t - b), 0, 0.012f, 0.006f));
        }
        return c.Scaled(Toon(s) * (0.92f + 0.08f * t));
    });

    PaintRegion(image, atlas::kSkirt, [&](float s, float t) {
        Color c = d.skirt;
        if (maiden) {
            // A whole number of pleats brings the sine to 0 at both s = 0 and s = 1, so no seam
            // shows where the skirt closes.
            float pleat = std::fabs(std::sin(s * kPi * 14));
            c = c.Scaled(0.86f + 0.14f * pleat);
            c = c.Mixed(d.skirtAccent, Band(t, 0.06f, 0.018f));
        } else {
            float scallop = 0.86f + 0.03f * std::fabs(std::sin(s * kPi * 18));
            if (t > scallop) c = d.skirtAccent;
            c = c.Mixed(d.skirtAccent, Band(t, 0.8f, 0.008f) * 0.8f);
            // Repeats one dot in a grid of 12 columns and 5 rows, with distances taken from the
            // centre of each cell. Halving the t distance stretches the dot along t.
            float star = Band(std::hypot(std::fmod(s * 12, 1.0f) - 0.5f, (std::fmod(t * 5, 1.0f) - 0.5f) * 0.5f), 0,
                              0.06f, 0.03f);
            // The limit leaves out the fifth row, centred at t = 0.9, which would fall on the
            // accent edge.
            if (t < 0.75f) c = c.Mixed(Color::Hex(0x8A6AD0), star * 0.7f);
        }
        return c.Scaled(Toon(s) * (1.0f - 0.18f * t));
    });

    PaintRegion(image, atlas::kSleeve, [&](float s, float t) {
        Color c = d.top;
        if (maiden) {
            c = c.Mixed(d.topAccent, Band(t, 0.95f, 0.02f));
        } else {
            if (t > 0.88f) c = d.topAccent;
        }
        return c.Scaled(Toon(s) * (0.9f + 0.1f * t));
    });

    PaintRegion(image, atlas::kLeg, [&](float s, float t) {
        Color c = d.legs;
        // Nine pairs of stripes, each stripe 1/18 of the leg's t range.
        if (!maiden) c = std::fmod(t * 9, 1.0f) < 0.5f ? d.legs : d.legsAccent;
        return c.Scaled(Toon(s));
    });

    Color skin = Color::Hex(0xFFE2CE);
    PaintRegion(image, atlas::kSkin, [&](float s, float) { return skin.Scaled(Toon(s)); });
    PaintRegion(image, atlas::kShoe, [&](float s, float t) {
        Color c = d.shoes;
        if (t < 0.25f) c = c.Scaled(0.55f);
        return c.Scaled(Toon(s) * (0.8f + 0.3f * t));
    });
    PaintRegion(image, atlas::kAccent, [&](float s, float t) {
        return d.accent.Scaled(Toon(s) * (0.85f + 0.15f * t)).Mixed(Color{1, 1, 1, 1}, Band(t, 0.5f, 0.03f) * 0.25f);
    });
    Painter(image).Noise({0, 0, 512, 512}, 0.06f, 16, 11);
    // Filled after the noise, which covers the whole picture, so that the outline colour stays
    // flat.
    Painter(image).Fill(PixelRect(image, atlas::kOutline), d.hairShade.Mixed(Color::Hex(0x201020), 0.8f));
    return image;
}

Color HairShade(const CharacterDesign& d, float s, float t) {
    // The 23 waves around s meet at the seam, and the inner sine bends the strands along t. With
    // `fine` at 0.5, the share of hairShade below runs from 0.2 to 0.45.
    float strands = 0.5f + 0.5f * std::sin(s * 2 * kPi * 23 + 3 * std::sin(t * 9));
    float fine = FractalNoise(s, t * 0.25f, 16, 3, 7);
    Color c = d.hair.Mixed(d.hairShade, 0.25f * strands + 0.4f * (fine - 0.5f) + 0.2f);
    return c.Scaled(Toon(s) * 1.05f);
}

// Draws over the finished head region, so PaintFace must paint that first. Adding to y moves up
// the face, because y grows with t.
void PaintFaceFeatures(Image& image, const CharacterDesign& d) {
    Rect r = PixelRect(image, atlas::kHead);
    // Positions in (s, t) of the head, t growing upwards on the model.
    auto at = [&](float s, float t) { return Vec2{r.x + s * r.w, r.y + t * r.h}; };
    Painter p(image);
    for (float side : {-1.0f, 1.0f}) {
        Vec2 eye = at(0.5f + side * 0.072f, 0.43f);
        float w = 0.03f * r.w, h = 0.085f * r.h;
        // The eye is stacked from back to front: white, dark rim, iris, a lighter patch low in the
        // iris, pupil, then highlight. Reordering these calls would hide the smaller shapes.
        p.Ellipse(eye.x, eye.y, w, h, Color::Hex(0xFFFFFF));
        p.Ellipse(eye.x, eye.y - h * 0.08f, w * 0.86f, h * 0.84f, d.eyes.Scaled(0.5f));
        p.Ellipse(eye.x, eye.y - h * 0.15f, w * 0.72f, h * 0.66f, d.eyes);
        p.Ellipse(eye.x, eye.y - h * 0.3f, w * 0.6f, h * 0.36f, d.eyes.Mixed(Color{1, 1, 1, 1}, 0.4f));
        p.Ellipse(eye.x, eye.y + h * 0.05f, w * 0.36f, h * 0.4f, Color::Hex(0x180C18));
        // Subtracting `side` puts each highlight towards the nose, so the two eyes mirror each
        // other.
        p.Ellipse(eye.x - side * w * 0.3f, eye.y + h * 0.4f, w * 0.25f, h * 0.2f, Color{1, 1, 1, 0.95f});
        // Upper lid and lashes (the top of the eye is at larger t).
        p.Capsule({eye.x - w * 1.15f, eye.y + h * 0.8f}, {eye.x + w * 1.15f, eye.y + h * 0.92f}, h * 0.14f,
                  Color::Hex(0x201018));
        // The lash flick runs outwards and slightly down from the outer corner of each eye.
        p.Capsule({eye.x + side * w * 1.1f, eye.y + h * 0.86f}, {eye.x + side * w * 1.45f, eye.y + h * 0.6f}, h * 0.08f,
                  Color::Hex(0x201018));
        p.Capsule({eye.x - w * 0.8f, eye.y - h * 0.95f}, {eye.x + w * 0.8f, eye.y - h * 0.95f}, h * 0.04f,
                  Color::Hex(0x9A5A5A, 0.7f));
        Vec2 cheek = at(0.5f + side * 0.105f, 0.3f);
        // These strokes use pixel offsets, not fractions of the region, so they don't scale with
        // the picture. The translucent blush goes over them.
        for (int i = 0; i < 3; ++i)
            p.Capsule({cheek.x - 6 + i * 5.0f, cheek.y - 3}, {cheek.x - 9 + i * 5.0f, cheek.y + 3}, 1.2f,
                      Color::Hex(0xF07890, 0.6f));
        p.Ellipse(cheek.x, cheek.y, w * 0.9f, h * 0.3f, Color::Hex(0xFF8FA0, 0.35f));
    }
    Vec2 mouth = at(0.5f, 0.255f);
    p.Ellipse(mouth.x, mouth.y, 0.014f * r.w, 0.018f * r.h, Color::Hex(0xB03040));
    p.Ellipse(mouth.x, mouth.y - 1.5f, 0.01f * r.w, 0.008f * r.h, Color::Hex(0xF07080));
    Vec2 nose = at(0.5f, 0.34f);
    p.Ellipse(nose.x, nose.y, 2, 1.5f, Color::Hex(0xE0A090));
}

Image PaintFace(const CharacterDesign& d) {
    Image image(512, 512, Color::Hex(0x808080));
    Color skin = Color::Hex(0xFFE4D2);
    PaintRegion(image, atlas::kHead, [&](float s, float t) {
        // Hair paint begins 0.03 below HairLine and takes over from skin within 0.01 of t.
        float line = HairLine(s) - 0.03f;
        Color face = skin.Scaled(0.9f + 0.1f * Toon(s));
        float hair = SmoothStep((t - line) / 0.01f);
        return face.Mixed(HairShade(d, s, t), hair);
    });
    PaintFaceFeatures(image, d);
    // The cap carries the glossy ring of anime hair, its edges cut in points.
    PaintRegion(image, atlas::kHairCap, [&](float s, float t) {
        // The ring's half width swings between 0.018 and 0.038, making 32 points around the head.
        // The squared factor below varies from 0.04 to 1, so the gloss brightens in five places.
        float points = 0.02f * std::fabs(std::sin(s * 2 * kPi * 16));
        float ring = Band(t, 0.62f, 0.018f + points, 0.012f) * std::pow(0.6f + 0.4f * std::sin(s * 2 * kPi * 5), 2.0f);
        return HairShade(d, s, t).Mixed(d.hair.Mixed(Color::Hex(0xD8D0F8), 0.45f), 0.65f * ring);
    });
    PaintRegion(image, atlas::kHairLocks, [&](float s, float t) { return HairShade(d, s, t); });
    if (d.witchHat) {
        Color hat = Color::Hex(0x2C1A48);
        // The witch hat splits the quarter of the picture from (0.5, 0.5) into two halves with
        // separate shading; the other hat is painted as one region.
        PaintRegion(image, {0.5f, 0.5f, 0.75f, 1.0f}, [&](float s, float t) {
            Color c = hat.Mixed(Color::Hex(0x54348A), 0.4f * t);
            c = c.Mixed(d.accent, Band(t, 0.1f, 0.05f));
            return c.Scaled(Toon(s));
        });
        PaintRegion(image, {0.75f, 0.5f, 1.0f, 1.0f},
                    [&](float, float t) { return hat.Mixed(Color::Hex(0x120A20), SmoothStep((t - 0.8f) / 0.15f)); });
    } else {
        PaintRegion(image, atlas::kHat, [&](float s, float t) {
            Color c = d.accent.Mixed(Color{1, 1, 1, 1}, Band(t, 0.78f, 0.03f) * 0.9f);
            return c.Scaled(Toon(s) * (0.8f + 0.25f * t));
        });
    }
    return image;
}

Image PaintProp(const CharacterDesign& d) {
    Image image(256, 256, Color::Hex(0x808080));
    bool wand = d.prop == PropKind::Wand;
    Color wood = wand ? Color::Hex(0xE8C890) : Color::Hex(0x7A4A26);
    PaintRegion(image, atlas::kHandle, [&](float s, float t) {
        // The noise shifts the phase of the sine, so the grain lines waver instead of crossing the
        // handle straight.
        float grain = 0.5f + 0.5f * std::sin(t * 80 + 6 * FractalNoise(s, t, 4, 3, 3));
        Color c = wood.Scaled(0.85f + 0.15f * grain);
        if (wand && t > 0.9f) c = Color::Hex(0xE0B040);
        return c.Scaled(Toon(s));
    });
    PaintRegion(image, atlas::kPropHead, [&](float s, float t) {
        if (wand) {
            // A triangle wave with four folds: 1 at t = 0, 0 at t = 0.125 and 1 again at 0.25. The
            // paper is darkest, at 0.86, where it reaches 0.
            float fold = std::fabs(std::fmod(t * 4, 1.0f) - 0.5f) * 2;
            Color paper = Color::Hex(0xFCFCF8).Scaled(0.86f + 0.14f * fold);
            return paper.Mixed(Color::Hex(0xB8C8E8), 0.25f * SmoothStep((std::fabs(s - 0.5f) - 0.42f) / 0.08f));
        }
        float straw = 0.5f + 0.5f * std::sin(s * 2 * kPi * 41 + 2 * std::sin(t * 7));
        Color c = Color::Hex(0xE8B850).Mixed(Color::Hex(0xA06A20), 0.5f * straw);
        // Red binding around the straw, solid from t = 0.11 to 0.19.
        c = c.Mixed(Color::Hex(0xB02828), Band(t, 0.15f, 0.04f));
        return c.Scaled(Toon(s) * (1.0f - 0.25f * t));
    });
    return image;
}

}  // namespace

std::vector<Image> PaintCharacterTextures(const CharacterDesign& design) {
    std::vector<Image> images;
    // The renderers take a texture for each index below kPartCount, so this order must match
    // CharacterPart and a new part needs its own picture here.
    images.push_back(PaintBody(design));
    images.push_back(PaintFace(design));
    images.push_back(PaintProp(design));
    return images;
}
