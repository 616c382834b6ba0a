/*
 * Brings back buffer frames and image files into one pixel layout, so that the tests can compare
 * them value by value. CaptureFrame and LoadImage produce the pictures; the other functions cut,
 * paint, save or count pixels in them. Crop checks its box against the picture, while Fill and the
 * counts by box index straight into the pixels, so their callers must pass boxes that fit. The
 * counts of colours and differences ignore alpha; CountOpaqueMismatches uses the image's alpha to
 * choose which pixels to compare.
 */
#include "Picture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_set>

// The platform library carries stb_image, built without its stdio functions.
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "GameGlobals.h"
#include "RenderDevice.h"
#include "d3d9/BackBuffer.h"

namespace {

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Compares red, green and blue one by one and leaves alpha out. With a tolerance of 2, channel
// values 100 and 102 are close, 100 and 103 are not.
bool Close(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}

bool IsBlack(uint32_t argb) { return (argb & 0x00FFFFFF) == 0; }

}  // namespace

Picture CaptureFrame() {
    Picture picture;
    if (renderDevice && platform::ReadBackBuffer(renderDevice->GetDevice(), picture.argb) && !picture.argb.empty()) {
        picture.width = 800;
        // The width is taken as 800 and the height follows from the number of values: 480000 give
        // 600 rows. A test that expects a height of 600 therefore checks the frame size.
        picture.height = static_cast<int>(picture.argb.size() / 800);
    }
    return picture;
}

Picture LoadImage(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Picture picture;
    int channels = 0;
    unsigned char* rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &picture.width,
                                                &picture.height, &channels, 4);
    // A fresh Picture, so that no width or height from a failed decode is left beside an empty
    // pixel list.
    if (!rgba) return Picture();
    picture.argb.resize(static_cast<size_t>(picture.width) * picture.height);
    for (size_t i = 0; i < picture.argb.size(); ++i) {
        const unsigned char* p = rgba + 4 * i;
        // The decoder was asked for four channels and gives bytes in the order R, G, B, A: 10 20
        // 30 FF in hex becomes 0xFF102030.
        picture.argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    stbi_image_free(rgba);
    return picture;
}

void SavePpm(const Picture& picture, const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    for (uint32_t argb : picture.argb) {
        const char rgb[] = {char(Channel(argb, 16)), char(Channel(argb, 8)), char(Channel(argb, 0))};
        file.write(rgb, 3);
    }
}

Picture Crop(const Picture& picture, Box box) {
    Picture part;
    if (box.left < 0 || box.top < 0 || box.right > picture.width || box.bottom > picture.height) return part;
    part.width = box.right - box.left;
    part.height = box.bottom - box.top;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) part.argb.push_back(picture.At(x, y));
    return part;
}

void Fill(Picture& picture, Box box, uint32_t argb) {
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) picture.argb[static_cast<size_t>(y) * picture.width + x] = argb;
}

int CountNonBlack(const Picture& picture, Box box) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) count += !IsBlack(picture.At(x, y));
    return count;
}

int CountDifferent(const Picture& a, const Picture& b, Box box) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) count += (a.At(x, y) & 0x00FFFFFF) != (b.At(x, y) & 0x00FFFFFF);
    return count;
}

size_t CountColours(const Picture& picture) {
    std::unordered_set<uint32_t> colours;
    for (uint32_t argb : picture.argb) colours.insert(argb & 0x00FFFFFF);
    return colours.size();
}

int CountOpaqueMismatches(const Picture& frame, int x, int y, const Picture& image, int tolerance, int* opaque) {
    int mismatches = 0;
    *opaque = 0;
    // Parts of the image past the frame's right or bottom edge are skipped and not counted in
    // opaque, so a caller needs that count to know how much was compared. x and y must not be
    // negative.
    for (int row = 0; row < image.height && y + row < frame.height; ++row) {
        for (int column = 0; column < image.width && x + column < frame.width; ++column) {
            const uint32_t texel = image.At(column, row);
            if (texel >> 24 != 0xFF) continue;
            ++*opaque;
            mismatches += !Close(frame.At(x + column, y + row), texel, tolerance);
        }
    }
    return mismatches;
}
