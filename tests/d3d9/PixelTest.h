// Draws through a real OpenGL device on a hidden window and reads the pixels back.
#pragma once

#include "TestWindow.h"
#include "d3d9/BackBuffer.h"

#include <d3d9.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cstdlib>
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

class PixelTest : public ::testing::Test {
protected:
    static constexpr UINT kSize = 64;

    void SetUp() override {
        unsetenv("VELMORIA_RENDERER");
        factory = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(factory, nullptr);
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = kSize;
        parameters.BackBufferHeight = kSize;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.hDeviceWindow = window.Get();
        parameters.Windowed = TRUE;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D16;
        ASSERT_EQ(factory->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window.Get(),
                                        D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device),
                  D3D_OK);
    }
    void TearDown() override {
        if (device) device->Release();
        if (factory) factory->Release();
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
        const ScreenVertex quad[4] = {{x1, y1, z, 1, color}, {x2, y1, z, 1, color}, {x2, y2, z, 1, color},
                                      {x1, y2, z, 1, color}};
        Draw(D3DPT_TRIANGLEFAN, 2, quad, kScreenFvf);
    }

    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(platform::ReadBackBuffer(device, pixels));
        return pixels.size() == kSize * kSize ? pixels[size_t(y) * kSize + x] : 0;
    }

    std::vector<uint32_t> Pixels() {
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(platform::ReadBackBuffer(device, pixels));
        return pixels;
    }

    TestWindow window;
    IDirect3D9* factory = nullptr;
    IDirect3DDevice9* device = nullptr;
};

// Each channel within the tolerance of the expected colour.
inline ::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 1) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int((actual >> shift) & 0xff), e = int((expected >> shift) & 0xff);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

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
