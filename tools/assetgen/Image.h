// An RGBA picture in memory, top row first, written as TGA or PNG.
#pragma once
#include <string>
#include <vector>

#include "Color.h"

class Image {
public:
    Image(int width, int height, Color fill = {0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color& At(int x, int y) { return pixels_[y * width_ + x]; }
    const Color& At(int x, int y) const { return pixels_[y * width_ + x]; }
    // Bilinear sample with wrapping, u and v from 0 to 1 across the picture.
    Color Sample(float u, float v) const;
    // Source-over blend of a colour with the given coverage.
    void Blend(int x, int y, const Color& c, float coverage);
    // Adds a colour scaled by its alpha and the coverage (glows).
    void Add(int x, int y, const Color& c, float coverage);
    void Paste(const Image& source, int x, int y);
    // Each factor-by-factor block averaged into one pixel (weighted by alpha), for smooth edges.
    Image Reduced(int factor) const;

    bool WriteTga(const std::string& path) const;
    bool WritePng(const std::string& path) const;

private:
    std::vector<unsigned char> Bytes() const;

    int width_;
    int height_;
    std::vector<Color> pixels_;
};
