/*
 * Stores float pixels with straight alpha, meaning colour is not multiplied by alpha, and
 * composites, samples, shrinks and saves them. Blend and Add ignore pixels outside the picture,
 * and Paste relies on that for clipping. Values are clamped only when Bytes converts them for a
 * file.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

Image::Image(int width, int height, Color fill) : width_(width), height_(height), pixels_(width * height, fill) {}

Color Image::Sample(float u, float v) const {
    // Pixel centres lie at half positions. With width 4, u = 0 gives fx = -0.5, so columns 3 and 0
    // are averaged across the wrap.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    // In C++, -1 % 4 is -1; adding n and taking the remainder again gives 3.
    auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
    const Color& a = At(wrap(x0, width_), wrap(y0, height_));
    const Color& b = At(wrap(x0 + 1, width_), wrap(y0, height_));
    const Color& c = At(wrap(x0, width_), wrap(y0 + 1, height_));
    const Color& d = At(wrap(x0 + 1, width_), wrap(y0 + 1, height_));
    return a.Mixed(b, tx).Mixed(c.Mixed(d, tx), ty);
}

void Image::Blend(int x, int y, const Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    Color& d = At(x, y);
    float sa = std::min(1.0f, c.a * coverage);
    float outA = sa + d.a * (1 - sa);
    // Leaves before the division below when both colours are fully transparent.
    if (outA <= 0) return;
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / outA;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / outA;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / outA;
    d.a = outA;
}

void Image::Add(int x, int y, const Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    Color& d = At(x, y);
    float s = c.a * coverage;
    d.r += c.r * s;
    d.g += c.g * s;
    d.b += c.b * s;
    // Alpha grows with the glow, so it shows on a transparent picture too, and may pass 1.
    d.a += s;
}

void Image::Paste(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy)
        for (int sx = 0; sx < source.Width(); ++sx) Blend(x + sx, y + sy, source.At(sx, sy), 1.0f);
}

Image Image::Reduced(int factor) const {
    // Integer division drops leftover columns and rows, and factor must be at least 1.
    Image out(width_ / factor, height_ / factor);
    const float n = static_cast<float>(factor * factor);
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x) {
            Color sum{0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const Color& c = At(x * factor + dx, y * factor + dy);
                    // Weighting by alpha keeps clear pixels from darkening edges: one opaque red
                    // and three clear pixels give pure red at alpha 0.25.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            out.At(x, y) =
                sum.a > 0 ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n} : Color{0, 0, 0, 0};
        }
    return out;
}

std::vector<unsigned char> Image::Bytes() const {
    std::vector<unsigned char> bytes(pixels_.size() * 4);
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < pixels_.size(); ++i) {
        bytes[i * 4 + 0] = byte(pixels_[i].r);
        bytes[i * 4 + 1] = byte(pixels_[i].g);
        bytes[i * 4 + 2] = byte(pixels_[i].b);
        bytes[i * 4 + 3] = byte(pixels_[i].a);
    }
    return bytes;
}

bool Image::WriteTga(const std::string& path) const {
    // A global stb switch: 0 writes the TGA uncompressed.
    stbi_write_tga_with_rle = 0;
    // The temporary from Bytes lives until the end of this statement, so the pointer stays valid
    // during the write.
    return stbi_write_tga(path.c_str(), width_, height_, 4, Bytes().data()) != 0;
}

bool Image::WritePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), width_, height_, 4, Bytes().data(), width_ * 4) != 0;
}
