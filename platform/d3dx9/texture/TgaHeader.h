// The header of a TGA file.
#pragma once

#include <cstddef>

#include <d3d9.h>

namespace platform {

struct TgaHeader {
    unsigned width = 0;
    unsigned height = 0;
    unsigned pixelBits = 0;     // bits of a pixel, or of a colour-map index
    unsigned mapEntryBits = 0;  // 0 without a colour map
    unsigned alphaBits = 0;
    bool grey = false;
    bool rightToLeft = false;

    // The pixel format of the file.
    D3DFORMAT Format() const;
    // True when the pixels carry an alpha channel that decoding keeps.
    bool HasAlpha() const;
};

// Reads a TGA header of a kind the decoder reads (true colour, grey, colour-mapped, each
// optionally run-length encoded) and checks that the file holds the colour map and every
// pixel. False for anything else: a bad header, an image over maxSide, a truncated file.
bool ReadTgaHeader(const unsigned char* data, size_t size, unsigned maxSide, TgaHeader* header);

}  // namespace platform
