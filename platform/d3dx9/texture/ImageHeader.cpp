/*
 * Works out an image's format, size and alpha without decoding its pixels. The signature picks one
 * of two paths: TGA goes through ReadTgaHeader, everything else through a completeness check and
 * then stb_image's info call. Both fill a local header that is copied out only at the end, so a
 * failed call leaves the caller's header as it was.
 */
#include "d3dx9/texture/ImageHeader.h"

#include <climits>
#include <cstring>

#include <stb_image.h>

#include "d3d9/Texture.h"
#include "d3dx9/texture/PixelDataChecks.h"
#include "d3dx9/texture/TgaHeader.h"

namespace platform {
namespace {

bool StartsWith(const unsigned char* data, size_t size, const char* signature, size_t length) {
    return size >= length && std::memcmp(data, signature, length) == 0;
}

// The format a signature names; TGA, which has none, for anything else.
D3DXIMAGE_FILEFORMAT SniffFileFormat(const unsigned char* data, size_t size) {
    if (StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8)) return D3DXIFF_PNG;
    if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) return D3DXIFF_JPG;
    if (StartsWith(data, size, "BM", 2)) return D3DXIFF_BMP;
    if (StartsWith(data, size, "P5", 2) || StartsWith(data, size, "P6", 2)) return D3DXIFF_PPM;
    return D3DXIFF_TGA;
}

// False for a file that stb_image would read past the end of.
bool HoldsItsData(D3DXIMAGE_FILEFORMAT format, const unsigned char* data, size_t size) {
    switch (format) {
    case D3DXIFF_PNG: return PngIsComplete(data, size);
    case D3DXIFF_BMP: return BmpIsComplete(data, size);
    case D3DXIFF_PPM: return PnmIsComplete(data, size);
    default: return true;
    }
}

D3DFORMAT FormatOfChannels(int channels) {
    switch (channels) {
    case 1: return D3DFMT_L8;
    case 2: return D3DFMT_A8L8;
    case 3: return D3DFMT_R8G8B8;
    default: return D3DFMT_A8R8G8B8;
    }
}

}  // namespace

HRESULT ReadImageHeader(const unsigned char* data, size_t size, ImageHeader* header) {
    ImageHeader h;
    h.info.Depth = 1;
    h.info.MipLevels = 1;
    h.info.ResourceType = D3DRTYPE_TEXTURE;
    h.info.ImageFileFormat = SniffFileFormat(data, size);
    // Unrecognised data arrives here too, and it is ReadTgaHeader that turns it away.
    if (h.info.ImageFileFormat == D3DXIFF_TGA) {
        TgaHeader tga;
        if (!ReadTgaHeader(data, size, Texture::kMaxSize, &tga)) return D3DXERR_INVALIDDATA;
        h.info.Width = tga.width;
        h.info.Height = tga.height;
        h.info.Format = tga.Format();
        h.hasAlpha = tga.HasAlpha();
        h.rightToLeft = tga.rightToLeft;
    } else {
        int width = 0, height = 0, channels = 0;
        // This comes before stb_image sees the data, because its info call looks at the header and
        // not at whether the pixels follow.
        if (!HoldsItsData(h.info.ImageFileFormat, data, size)) return D3DXERR_INVALIDDATA;
        // stb_image takes the length as an int, so larger sizes are refused before the cast.
        if (size > INT_MAX || !stbi_info_from_memory(data, int(size), &width, &height, &channels))
            return D3DXERR_INVALIDDATA;
        // The signed test comes first: a negative side cast to unsigned would be a huge number.
        if (width < 1 || height < 1 || unsigned(width) > Texture::kMaxSize || unsigned(height) > Texture::kMaxSize)
            return D3DXERR_INVALIDDATA;
        h.info.Width = unsigned(width);
        h.info.Height = unsigned(height);
        h.info.Format = FormatOfChannels(channels);
        // In stb_image's layouts two channels are grey with alpha and four are colour with alpha.
        h.hasAlpha = channels == 2 || channels == 4;
    }
    *header = h;
    return D3D_OK;
}

}  // namespace platform
