// An image file decoded into 8-bit channels.
#pragma once

#include <cstddef>

#include "d3dx9/texture/ImageHeader.h"

namespace platform {

class DecodedImage {
public:
    DecodedImage() = default;
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;
    ~DecodedImage();

    // D3DXERR_INVALIDDATA when the data is not an image ReadImageHeader accepts or fails to decode.
    HRESULT Decode(const unsigned char* data, size_t size);

    const ImageHeader& Header() const { return header_; }

    // Writes the image as A8R8G8B8 rows, top row first, into bits (pitch bytes a row); opaque
    // unless the header keeps alpha; pixels equal to colourKey (when not 0) become 0.
    void CopyTo(void* bits, int pitch, D3DCOLOR colourKey) const;

private:
    ImageHeader header_;
    unsigned char* pixels_ = nullptr;  // rows of channels_ bytes a pixel, as stb_image gives them
    int channels_ = 0;
};

}  // namespace platform
