// Pictures as A8R8G8B8 values: frames read from the game's back buffer and TGA files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // row by row from the top

    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
    bool Empty() const { return argb.empty(); }
};

// The last frame the game presented (the back buffer of its device); empty without pixels.
Picture CaptureFrame();

// A TGA (or any image stb reads) decoded; empty when the file cannot be read.
Picture LoadImage(const std::string& path);

// Writes the picture as a binary PPM, to look at a failing frame.
void SavePpm(const Picture& picture, const std::string& path);

struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
};

// The part of the picture inside the box; empty when the box does not fit.
Picture Crop(const Picture& picture, Box box);
void Fill(Picture& picture, Box box, uint32_t argb);

int CountNonBlack(const Picture& picture, Box box);
int CountDifferent(const Picture& a, const Picture& b, Box box);
size_t CountColours(const Picture& picture);

// Pixels of image that are fully opaque and whose colour at (x, y) in frame differs by more
// than tolerance in a channel; opaque counts the opaque pixels compared.
int CountOpaqueMismatches(const Picture& frame, int x, int y, const Picture& image, int tolerance, int* opaque);
