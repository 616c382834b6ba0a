// Draws through a real OpenGL device with the game's 800 by 600 back buffer and reads it back.
#pragma once

#include <d3d9.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TestWindow.h"

class ScreenTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override;
    void TearDown() override;

    // Clears to opaque black and begins the scene.
    void BeginFrame();
    // Ends the scene and reads the back buffer into pixels_.
    void EndFrame();
    uint32_t At(int x, int y) const { return pixels_[size_t(y) * kWidth + x]; }
    // Writes the last frame as a PNG into the working directory.
    void SavePng(const char* name) const;

    TestWindow window_;
    IDirect3D9* factory_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
    std::vector<uint32_t> pixels_;
};
