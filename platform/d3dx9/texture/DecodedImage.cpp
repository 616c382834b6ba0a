/*
 * Decodes an image file held in memory through stb_image and writes it out as 32-bit ARGB rows.
 * Decode reads the header first and keeps the buffer that stb_image allocates; CopyTo goes by that
 * header and buffer, so it may only follow a Decode that succeeded.
 */
#include "d3dx9/texture/DecodedImage.h"

#include <climits>

#include <stb_image.h>

namespace platform {
namespace {

D3DCOLOR Argb(const unsigned char* p, int channels) {
    switch (channels) {
    case 1: return D3DCOLOR_ARGB(0xFF, p[0], p[0], p[0]);
    case 2: return D3DCOLOR_ARGB(p[1], p[0], p[0], p[0]);
    case 3: return D3DCOLOR_ARGB(0xFF, p[0], p[1], p[2]);
    default: return D3DCOLOR_ARGB(p[3], p[0], p[1], p[2]);
    }
}

}  // namespace

DecodedImage::~DecodedImage() { stbi_image_free(pixels_); }

HRESULT DecodedImage::Decode(const unsigned char* data, size_t size) {
    stbi_image_free(pixels_);
    pixels_ = nullptr;
    HRESULT hr = ReadImageHeader(data, size, &header_);
    if (FAILED(hr)) return hr;
    if (size > INT_MAX) return D3DXERR_INVALIDDATA;
    int width = 0, height = 0;
    // The last argument 0 keeps the file's own channel count, which CopyTo needs to step through
    // the rows.
    pixels_ = stbi_load_from_memory(data, int(size), &width, &height, &channels_, 0);
    // CopyTo walks the buffer by the header's sides, so both readings must agree.
    if (pixels_ && unsigned(width) == header_.info.Width && unsigned(height) == header_.info.Height) return D3D_OK;
    stbi_image_free(pixels_);
    pixels_ = nullptr;
    return D3DXERR_INVALIDDATA;
}

void DecodedImage::CopyTo(void* bits, int pitch, D3DCOLOR colourKey) const {
    const unsigned width = header_.info.Width;
    const D3DCOLOR opaque = header_.hasAlpha ? 0 : 0xFF000000;
    const size_t rowBytes = size_t(width) * channels_;
    for (unsigned y = 0; y < header_.info.Height; ++y) {
        const unsigned char* source = pixels_ + y * rowBytes;
        D3DCOLOR* target = reinterpret_cast<D3DCOLOR*>(static_cast<unsigned char*>(bits) + ptrdiff_t(y) * pitch);
        for (unsigned x = 0; x < width; ++x) {
            unsigned column = header_.rightToLeft ? width - 1 - x : x;
            D3DCOLOR colour = Argb(source + size_t(column) * channels_, channels_) | opaque;
            // The key is compared after alpha is forced, so in an opaque image only a key with
            // alpha 0xFF can match.
            target[x] = colourKey != 0 && colour == colourKey ? 0 : colour;
        }
    }
}

}  // namespace platform
