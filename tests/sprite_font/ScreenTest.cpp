/*
 * Creates a windowed device of the fixture's size before each test and hands finished frames back
 * as pixels. A test calls BeginFrame, draws, then calls EndFrame, which fills pixels_; SavePng
 * writes whatever the last EndFrame left there.
 */
#include "ScreenTest.h"

#include <cstdlib>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "d3d9/BackBuffer.h"

void ScreenTest::SetUp() {
    unsetenv("VELMORIA_RENDERER");
    factory_ = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(factory_, nullptr);
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = kWidth;
    parameters.BackBufferHeight = kHeight;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = window_.Get();
    parameters.Windowed = TRUE;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D16;
    ASSERT_EQ(factory_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_.Get(),
                                     D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device_),
              D3D_OK);
}

void ScreenTest::TearDown() {
    // Also runs when SetUp stopped at a failed assertion, so either pointer may still be null.
    if (device_) device_->Release();
    if (factory_) factory_->Release();
}

void ScreenTest::BeginFrame() {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device_->BeginScene();
}

void ScreenTest::EndFrame() {
    device_->EndScene();
    // A fatal assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(platform::ReadBackBuffer(device_, pixels_));
    ASSERT_EQ(pixels_.size(), size_t(kWidth) * kHeight);
}

void ScreenTest::SavePng(const char* name) const {
    std::vector<unsigned char> rgb;
    rgb.reserve(pixels_.size() * 3);
    // Pixels are 0xAARRGGBB and the PNG takes red first: 0xFF804020 becomes 80 40 20, with the
    // alpha dropped.
    for (uint32_t pixel : pixels_) {
        rgb.push_back(static_cast<unsigned char>(pixel >> 16));
        rgb.push_back(static_cast<unsigned char>(pixel >> 8));
        rgb.push_back(static_cast<unsigned char>(pixel));
    }
    EXPECT_TRUE(stbi_write_png(name, kWidth, kHeight, 3, rgb.data(), kWidth * 3));
}
