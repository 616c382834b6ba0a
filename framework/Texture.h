// An image file loaded as a managed Direct3D texture, with the image information of the file.
#pragma once

#include <d3dx9.h>

class Texture {
public:
    Texture();
    explicit Texture(IDirect3DDevice9* device);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void Reset();
    // -1 for a null device; else releases the old texture, clears everything, keeps the device.
    int Init(IDirect3DDevice9* device);
    void Release();
    // Loads the file at its own size with the mip levels asked (0: the full chain) and the
    // colour key a, r, g, b (all 0: none): 0 when D3DX succeeds, -1 otherwise.
    int Load(const char* path, UINT mipLevels, BYTE a, BYTE r, BYTE g, BYTE b);

    IDirect3DTexture9* GetTexture() const { return texture; }
    UINT GetWidth() const { return imageInfo.Width; }
    UINT GetHeight() const { return imageInfo.Height; }

private:
    IDirect3DDevice9* device;
    IDirect3DTexture9* texture;
    D3DXIMAGE_INFO imageInfo;
};
