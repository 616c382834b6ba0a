// Draws through a real OpenGL device on a hidden window and reads the pixels back.
#pragma once

#include "NearColour.h"
#include "ScreenDevice.h"

#include <d3d9.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

// Pre-transformed vertices: pixels, depth, 1/w.
struct ScreenVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
};
constexpr DWORD kScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

struct ScreenTexVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};
constexpr DWORD kScreenTexFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Untransformed vertices with a colour.
struct ColourVertex {
    float x, y, z;
    D3DCOLOR color;
};
constexpr DWORD kColourFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

class PixelTest : public ::testing::Test {
protected:
    static constexpr UINT kSize = 64;

    void SetUp() override { ASSERT_NE(device, nullptr); }

    // Vertex colours as they are, both windings drawn.
    void UnlitBothSides() {
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }

    void ClearTo(D3DCOLOR color) { device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, color, 1.0f, 0); }

    template <class Vertex>
    void Draw(D3DPRIMITIVETYPE type, UINT primitives, const Vertex* vertices, DWORD fvf) {
        device->SetFVF(fvf);
        device->BeginScene();
        EXPECT_EQ(device->DrawPrimitiveUP(type, primitives, vertices, sizeof(Vertex)), D3D_OK);
        device->EndScene();
    }

    // A rectangle of pre-transformed pixels from (x1, y1) to (x2, y2), one colour.
    void DrawRect(float x1, float y1, float x2, float y2, D3DCOLOR color, float z = 0.5f) {
        const ScreenVertex quad[4] = {
            {x1, y1, z, 1, color}, {x2, y1, z, 1, color}, {x2, y2, z, 1, color}, {x1, y2, z, 1, color}};
        Draw(D3DPT_TRIANGLEFAN, 2, quad, kScreenFvf);
    }

    uint32_t Pixel(int x, int y) {
        EXPECT_TRUE(screen.ReadBack());
        return screen.Pixel(x, y);
    }

    std::vector<uint32_t> Pixels() {
        EXPECT_TRUE(screen.ReadBack());
        return screen.Pixels();
    }

    ScreenDevice screen{kSize, kSize};
    IDirect3DDevice9* device = screen.Get();
};

// A managed A8R8G8B8 texture of one level holding the texels, row by row from the top.
inline IDirect3DTexture9* MakeTexture(IDirect3DDevice9* device, UINT width, UINT height, const uint32_t* texels) {
    IDirect3DTexture9* texture = nullptr;
    if (device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr) != D3D_OK)
        return nullptr;
    D3DLOCKED_RECT locked;
    texture->LockRect(0, &locked, nullptr, 0);
    for (UINT y = 0; y < height; ++y)
        std::memcpy(static_cast<char*>(locked.pBits) + y * locked.Pitch, texels + y * width, width * 4);
    texture->UnlockRect(0);
    return texture;
}
