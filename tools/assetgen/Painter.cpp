/*
 * Draws by visiting the pixels of a clipped rectangle one by one and changing the image in place.
 * Fills and gradients go through Shade, which gives each pixel a colour. Solid shapes go through
 * CoverByDistance, which turns a signed distance in pixels into edge coverage, so a new shape
 * needs only bounds and a distance function. Glow and Noise run their own loops because they add
 * or multiply instead of blending.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

namespace {

struct PixelSpan {
    int x0, y0, x1, y1;
};

// Rounds outwards to whole pixels and cuts to the image; x1 and y1 are exclusive. With x = 2.3 and
// w = 4 the span is 2 to 7, so pixels 2 to 6. A rectangle outside the image gives an end at or
// before the start, and the callers' loops do not run.
PixelSpan Clip(const Image& image, const Rect& r) {
    return {std::max(0, static_cast<int>(std::floor(r.x))), std::max(0, static_cast<int>(std::floor(r.y))),
            std::min(image.Width(), static_cast<int>(std::ceil(r.x + r.w))),
            std::min(image.Height(), static_cast<int>(std::ceil(r.y + r.h)))};
}

}  // namespace

void Painter::Fill(const Rect& r, const Color& c) {
    Shade(r, [&](float, float) { return c; });
}

void Painter::VerticalGradient(const Rect& r, const Color& top, const Color& bottom) {
    Shade(r, [&](float, float v) { return top.Mixed(bottom, v); });
}

void Painter::Shade(const Rect& r, const std::function<Color(float, float)>& shade) {
    PixelSpan s = Clip(image_, r);
    // Partly covered border pixels are blended at full weight, so with a fractional rectangle u
    // and v can fall slightly outside 0 to 1.
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x)
            image_.Blend(x, y, shade((x + 0.5f - r.x) / r.w, (y + 0.5f - r.y) / r.h), 1.0f);
}

void Painter::CoverByDistance(const Rect& bounds, const Color& c, const std::function<float(float, float)>& distance) {
    // Coverage reaches half a pixel beyond the shape's edge, so the bounds grow by one pixel to
    // keep that soft border.
    PixelSpan s = Clip(image_, {bounds.x - 1, bounds.y - 1, bounds.w + 2, bounds.h + 2});
    // Half a pixel inside (-0.5) gives coverage 1, the edge itself 0.5, and half a pixel outside
    // 0.
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) image_.Blend(x, y, c, Clamp01(0.5f - distance(x + 0.5f, y + 0.5f)));
}

void Painter::Ellipse(float cx, float cy, float rx, float ry, const Color& c) {
    CoverByDistance({cx - rx, cy - ry, 2 * rx, 2 * ry}, c, [&](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        float k = std::sqrt(dx * dx + dy * dy);
        // Exact for a circle, an approximation otherwise: with rx = 40 and ry = 10, a point 4
        // pixels past the long end has k = 1.1 and gets distance 1, so the long ends come out
        // softer.
        return (k - 1) * std::min(rx, ry);
    });
}

namespace {

// Measures to an inner box shrunk by the radius on each side, then subtracts the radius. For width
// 36 and radius 3, hx is 15; a point 18 to the side of the centre has qx = 3 and so distance 0.
// The min term supplies the negative depth inside the inner box.
float RoundRectDistance(const Rect& r, float radius, float x, float y) {
    float hx = r.w / 2 - radius, hy = r.h / 2 - radius;
    float qx = std::fabs(x - (r.x + r.w / 2)) - hx, qy = std::fabs(y - (r.y + r.h / 2)) - hy;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

void Painter::RoundRect(const Rect& r, float radius, const Color& c) {
    CoverByDistance(r, c, [&](float x, float y) { return RoundRectDistance(r, radius, x, y); });
}

void Painter::RoundRectOutline(const Rect& r, float radius, float thickness, const Color& c) {
    CoverByDistance(r, c,
                    [&](float x, float y) { return std::fabs(RoundRectDistance(r, radius, x, y)) - thickness / 2; });
}

void Painter::Capsule(Vec2 a, Vec2 b, float radius, const Color& c) {
    Rect bounds{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::fabs(a.x - b.x) + 2 * radius,
                std::fabs(a.y - b.y) + 2 * radius};
    CoverByDistance(bounds, c, [&](float x, float y) {
        float px = x - a.x, py = y - a.y, dx = b.x - a.x, dy = b.y - a.y;
        float len2 = dx * dx + dy * dy;
        // Clamping the projection to the segment rounds the ends. If a equals b there is no
        // direction to project on, and t = 0 makes the capsule a circle.
        float t = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0;
        float ex = px - dx * t, ey = py - dy * t;
        return std::sqrt(ex * ex + ey * ey) - radius;
    });
}

void Painter::Polygon(const std::vector<Vec2>& points, const Color& c) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Without points the box is inverted, so the loop does not run and points.size() - 1 is not
    // evaluated.
    CoverByDistance({minX, minY, maxX - minX, maxY - minY}, c, [&](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        // j trails i and starts at the last corner, which closes the outline.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2& p = points[i];
            const Vec2& q = points[j];
            // Even-odd rule: each edge crossed to the right of the pixel flips the state.
            // Comparing both ends with the same strict test counts a shared corner once and skips
            // horizontal edges, so the division never meets zero.
            if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x) inside = !inside;
            float ex = q.x - p.x, ey = q.y - p.y, wx = x - p.x, wy = y - p.y;
            float t = Clamp01((wx * ex + wy * ey) / std::max(1e-6f, ex * ex + ey * ey));
            float dx = wx - ex * t, dy = wy - ey * t;
            best = std::min(best, dx * dx + dy * dy);
        }
        float d = std::sqrt(best);
        return inside ? -d : d;
    });
}

void Painter::Star(float cx, float cy, int points, float outer, float inner, float rotation, const Color& c) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Even corners are outer and odd ones inner; five points give ten corners 36 degrees
        // apart. As y grows downwards, subtracting a quarter turn puts the first spike at the top.
        float angle = rotation + kPi * i / points - kPi / 2;
        float radius = (i % 2) ? inner : outer;
        corners.push_back({cx + std::cos(angle) * radius, cy + std::sin(angle) * radius});
    }
    Polygon(corners, c);
}

void Painter::Glow(float cx, float cy, float radius, const Color& c, float sharpness) {
    PixelSpan s = Clip(image_, {cx - radius, cy - radius, 2 * radius, 2 * radius});
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            // The test also keeps the base of pow positive. Halfway out, a sharpness of 2 leaves
            // 0.25.
            if (d < 1) image_.Add(x, y, c, std::pow(1 - d, sharpness));
        }
}

void Painter::Noise(const Rect& r, float amount, int cells, uint32_t seed) {
    PixelSpan s = Clip(image_, r);
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            // Dividing by the image's size, not the rectangle's, lets the pattern tile with the
            // picture and continue across neighbouring rectangles with the same seed.
            float n = FractalNoise(static_cast<float>(x) / image_.Width(), static_cast<float>(y) / image_.Height(),
                                   cells, 4, seed);
            Color& p = image_.At(x, y);
            // An amount of 0.2 gives factors from 0.9 to 1.1; alpha is left alone.
            float k = 1 + amount * (n - 0.5f);
            p.r *= k;
            p.g *= k;
            p.b *= k;
        }
}
