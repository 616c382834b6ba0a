// Draws through a real OpenGL device with the game's 800 by 600 back buffer and reads it back.
#pragma once

#include "ScreenDevice.h"

#include <d3d9.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class ScreenTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override { ASSERT_NE(device_, nullptr); }

    // Clears to opaque black and begins the scene.
    void BeginFrame() {
        device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device_->BeginScene();
    }
    // Ends the scene and reads the back buffer.
    void EndFrame() {
        device_->EndScene();
        ASSERT_TRUE(screen_.ReadBack());
    }
    uint32_t At(int x, int y) const { return screen_.Pixel(x, y); }
    const std::vector<uint32_t>& Pixels() const { return screen_.Pixels(); }
    // Writes the last frame as a PNG into the working directory.
    void SavePng(const char* name) const { EXPECT_TRUE(screen_.SavePng(name)); }

    ScreenDevice screen_{kWidth, kHeight};
    IDirect3DDevice9* const device_ = screen_.Get();
};
