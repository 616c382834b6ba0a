/*
 * Creates textures from image files and reports what such files hold. The file functions read the
 * whole file and pass its bytes to their in-memory counterparts, which do the checking and
 * decoding. A texture is created at the image's own size, level 0 is copied from the decoded
 * pixels, and each smaller level is filtered in software from the one above.
 */
#include <d3dx9tex.h>

#include <vector>

#include "d3d9/Texture.h"
#include "d3dx9/texture/DecodedImage.h"
#include "d3dx9/texture/FileBytes.h"
#include "d3dx9/texture/MipChain.h"

using platform::DecodedImage;

namespace {

// The largest uncompressed image, with room for headers, colour maps and footers.
const size_t kMaxFileSize = size_t(platform::Texture::kMaxSize) * platform::Texture::kMaxSize * 4 + (1u << 20);

// Nothing here rescales an image, so a side must be left to the file or equal the file's own: a
// 256-wide image takes 0 or 256 and refuses 128.
bool TakesFileSide(UINT asked, UINT side) {
    return asked == 0 || asked == D3DX_DEFAULT || asked == D3DX_DEFAULT_NONPOW2 || asked == side;
}

// Fills level 0 from the image and each further level from the one above it.
HRESULT FillLevels(IDirect3DTexture9* texture, UINT levels, const DecodedImage& image, D3DCOLOR colourKey) {
    D3DLOCKED_RECT above;
    HRESULT hr = texture->LockRect(0, &above, nullptr, 0);
    if (FAILED(hr)) return hr;
    image.CopyTo(above.pBits, above.Pitch, colourKey);
    UINT width = image.Header().info.Width;
    UINT height = image.Header().info.Height;
    // The one level still locked when the loop ends, whether it ran to the end or broke off.
    UINT locked = 0;
    for (UINT level = 1; level < levels; ++level) {
        D3DLOCKED_RECT below;
        // The smaller level is locked while the larger still is, because the filter reads one and
        // writes the other. If this lock fails, locked still names the larger level and the unlock
        // after the loop releases it.
        hr = texture->LockRect(level, &below, nullptr, 0);
        if (FAILED(hr)) break;
        platform::BoxFilterLevel(above.pBits, above.Pitch, width, height, below.pBits, below.Pitch);
        texture->UnlockRect(locked);
        locked = level;
        above = below;
        // This halving must match BoxFilterLevel's, since the result is the size of the level read
        // next: 5 becomes 2, then 1, and stays 1.
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    texture->UnlockRect(locked);
    return hr;
}

}  // namespace

HRESULT WINAPI D3DXGetImageInfoFromFileInMemory(LPCVOID srcData, UINT srcDataSize, D3DXIMAGE_INFO* srcInfo) {
    if (!srcData || !srcInfo) return D3DERR_INVALIDCALL;
    platform::ImageHeader header;
    HRESULT hr = platform::ReadImageHeader(static_cast<const unsigned char*>(srcData), srcDataSize, &header);
    if (SUCCEEDED(hr)) *srcInfo = header.info;
    return hr;
}

HRESULT WINAPI D3DXGetImageInfoFromFileA(LPCSTR srcFile, D3DXIMAGE_INFO* srcInfo) {
    if (!srcFile || !srcInfo) return D3DERR_INVALIDCALL;
    std::vector<unsigned char> bytes;
    if (!platform::ReadFileBytes(srcFile, kMaxFileSize, &bytes)) return D3DXERR_INVALIDDATA;
    return D3DXGetImageInfoFromFileInMemory(bytes.data(), UINT(bytes.size()), srcInfo);
}

HRESULT WINAPI D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, LPCVOID srcData, UINT srcDataSize,
                                                   UINT width, UINT height, UINT mipLevels, DWORD usage,
                                                   D3DFORMAT format, D3DPOOL pool, DWORD, DWORD, D3DCOLOR colourKey,
                                                   D3DXIMAGE_INFO* srcInfo, PALETTEENTRY*,
                                                   IDirect3DTexture9** texture) {
    // The result is cleared before the remaining checks, so that after a later failure the caller
    // holds null and not a stale pointer.
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (!device || !srcData) return D3DERR_INVALIDCALL;
    // The decoded pixels are freed by the destructor on whichever return is taken.
    DecodedImage image;
    HRESULT hr = image.Decode(static_cast<const unsigned char*>(srcData), srcDataSize);
    if (FAILED(hr)) return hr;
    const D3DXIMAGE_INFO& info = image.Header().info;
    if (!TakesFileSide(width, info.Width) || !TakesFileSide(height, info.Height)) return D3DERR_INVALIDCALL;
    // Pixels that match the colour key become transparent, which needs a format with alpha even
    // when the file has none.
    if (format == D3DFMT_UNKNOWN)
        format = image.Header().hasAlpha || colourKey != 0 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    // CopyTo and BoxFilterLevel handle 32-bit pixels, so only these two layouts can be filled.
    if (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) return D3DERR_INVALIDCALL;
    UINT fullChain = platform::Texture::FullChainLength(info.Width, info.Height);
    // A request beyond the full chain is cut to it, since FillLevels locks each level counted
    // here.
    UINT levels = mipLevels == 0 || mipLevels == D3DX_DEFAULT || mipLevels > fullChain ? fullChain : mipLevels;

    IDirect3DTexture9* created = nullptr;
    hr = device->CreateTexture(info.Width, info.Height, levels, usage, format, pool, &created, nullptr);
    if (FAILED(hr)) return hr;
    hr = FillLevels(created, levels, image, colourKey);
    if (FAILED(hr)) {
        created->Release();
        return hr;
    }
    // The caller's info is written only once the texture is complete.
    if (srcInfo) *srcInfo = info;
    *texture = created;
    return D3D_OK;
}

HRESULT WINAPI D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, LPCSTR srcFile, UINT width, UINT height,
                                            UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                            DWORD mipFilter, D3DCOLOR colourKey, D3DXIMAGE_INFO* srcInfo,
                                            PALETTEENTRY* palette, IDirect3DTexture9** texture) {
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (!device || !srcFile) return D3DERR_INVALIDCALL;
    std::vector<unsigned char> bytes;
    if (!platform::ReadFileBytes(srcFile, kMaxFileSize, &bytes)) return D3DXERR_INVALIDDATA;
    // The vector need only last for this call, as the decoder keeps pixels of its own.
    return D3DXCreateTextureFromFileInMemoryEx(device, bytes.data(), UINT(bytes.size()), width, height, mipLevels,
                                               usage, format, pool, filter, mipFilter, colourKey, srcInfo, palette,
                                               texture);
}
