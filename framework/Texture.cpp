/*
 * Owns one Direct3D texture and reloads it on demand; Init must supply a device before Load can
 * work.
 */
#include "Texture.h"

Texture::Texture() { Reset(); }

Texture::Texture(IDirect3DDevice9* device) {
    Reset();
    Init(device);
}

Texture::~Texture() { Release(); }

void Texture::Reset() {
    device = nullptr;
    texture = nullptr;
    imageInfo = D3DXIMAGE_INFO();
}

int Texture::Init(IDirect3DDevice9* newDevice) {
    if (!newDevice) return -1;
    // Release must precede Reset, which nulls the pointer without giving up the reference.
    Release();
    Reset();
    device = newDevice;
    return 0;
}

void Texture::Release() {
    if (texture) texture->Release();
    texture = nullptr;
}

int Texture::Load(const char* path, UINT mipLevels, BYTE a, BYTE r, BYTE g, BYTE b) {
    // Passing its own device drops the earlier image but keeps the device, so a failed load leaves
    // no old picture behind.
    if (Init(device) != 0) return -1;
    HRESULT hr = D3DXCreateTextureFromFileExA(device, path, D3DX_DEFAULT, D3DX_DEFAULT, mipLevels, 0, D3DFMT_UNKNOWN,
                                              D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE,
                                              D3DCOLOR_ARGB(a, r, g, b), &imageInfo, nullptr, &texture);
    return hr == 0 ? 0 : -1;
}
