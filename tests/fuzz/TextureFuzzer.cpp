// Any bytes as an image file: read for its information and loaded into a managed texture with
// a full mip chain, as the game loads its pictures, with and without a colour key; every level
// of a texture that was made is read back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <d3dx9.h>

#include "FuzzDevice.h"

namespace {

// Sums every byte of every level, so that a level shorter than its description is caught.
void ReadEveryLevel(IDirect3DTexture9* texture, const D3DXIMAGE_INFO& info) {
    D3DSURFACE_DESC top{};
    if (texture->GetLevelCount() == 0 || FAILED(texture->GetLevelDesc(0, &top))) std::abort();
    if (top.Width != info.Width || top.Height != info.Height) std::abort();
    volatile unsigned sum = 0;
    for (UINT level = 0; level < texture->GetLevelCount(); ++level) {
        D3DSURFACE_DESC desc{};
        D3DLOCKED_RECT locked{};
        if (FAILED(texture->GetLevelDesc(level, &desc)) || FAILED(texture->LockRect(level, &locked, nullptr, 0)))
            std::abort();
        const auto* row = static_cast<const unsigned char*>(locked.pBits);
        for (UINT y = 0; y < desc.Height; ++y, row += locked.Pitch)
            for (UINT x = 0; x < desc.Width * 4; ++x) sum = sum + row[x];
        texture->UnlockRect(level);
    }
}

void Load(const uint8_t* data, size_t size, D3DCOLOR colourKey, const D3DXIMAGE_INFO* headerInfo) {
    D3DXIMAGE_INFO info{};
    IDirect3DTexture9* texture = nullptr;
    const HRESULT hr = D3DXCreateTextureFromFileInMemoryEx(FuzzDevice(), data, UINT(size), D3DX_DEFAULT, D3DX_DEFAULT,
                                                           0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                                           D3DX_FILTER_NONE, colourKey, &info, nullptr, &texture);
    if (FAILED(hr)) {
        if (texture) std::abort();
        return;
    }
    // A file that loads has a header that reads, and both tell the same.
    if (!texture || !headerInfo || headerInfo->Width != info.Width || headerInfo->Height != info.Height) std::abort();
    ReadEveryLevel(texture, info);
    texture->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    D3DXIMAGE_INFO header{};
    const bool headerRead = SUCCEEDED(D3DXGetImageInfoFromFileInMemory(data, UINT(size), &header));
    Load(data, size, 0, headerRead ? &header : nullptr);
    Load(data, size, D3DCOLOR_ARGB(0xFF, 0, 0, 0), headerRead ? &header : nullptr);
    return 0;
}
