// What an image file says about its image, read before decoding it.
#pragma once

#include <cstddef>

#include <d3dx9tex.h>

namespace platform {

struct ImageHeader {
    D3DXIMAGE_INFO info = {};
    bool hasAlpha = false;     // the decoded pixels keep their alpha channel
    bool rightToLeft = false;  // a TGA whose rows run from right to left
};

// Reads TGA, PNG, JPEG, BMP and binary PPM/PGM headers: D3DXERR_INVALIDDATA for any other
// data, an image larger than a texture can be, or a TGA, PNG, PPM or BMP shorter than its
// headers announce.
HRESULT ReadImageHeader(const unsigned char* data, size_t size, ImageHeader* header);

}  // namespace platform
