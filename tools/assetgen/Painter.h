// Anti-aliased drawing on an Image: fills, gradients, shapes, glows and noise.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Image.h"
#include "Math3d.h"

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

class Painter {
public:
    explicit Painter(Image& image) : image_(image) {}

    void Fill(const Rect& r, const Color& c);
    void VerticalGradient(const Rect& r, const Color& top, const Color& bottom);
    // Calls shade(u, v) for every pixel of the rectangle (u, v from 0 to 1 across it) and blends its result.
    void Shade(const Rect& r, const std::function<Color(float u, float v)>& shade);
    void Ellipse(float cx, float cy, float rx, float ry, const Color& c);
    void RoundRect(const Rect& r, float radius, const Color& c);
    // The outline of a rounded rectangle, `thickness` pixels wide.
    void RoundRectOutline(const Rect& r, float radius, float thickness, const Color& c);
    void Capsule(Vec2 a, Vec2 b, float radius, const Color& c);
    void Polygon(const std::vector<Vec2>& points, const Color& c);
    // A star of `points` spikes between the inner and outer radius.
    void Star(float cx, float cy, int points, float outer, float inner, float rotation, const Color& c);
    // Additive radial light: strength falls from 1 at the centre to 0 at the radius.
    void Glow(float cx, float cy, float radius, const Color& c, float sharpness);
    // Multiplies the colour of the rectangle by 1 + amount * (noise - 0.5).
    void Noise(const Rect& r, float amount, int cells, uint32_t seed);

private:
    // Blends c with the coverage given by a signed distance (negative inside, in pixels).
    void CoverByDistance(const Rect& bounds, const Color& c, const std::function<float(float x, float y)>& distance);

    Image& image_;
};
