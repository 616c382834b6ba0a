// A real Direct3D 9 device drawing through OpenGL on a hidden window of its back buffer's size,
// and the pixels read back from it.
//
//   ScreenDevice screen(64, 64);                // made through Direct3DCreate9, like the game's
//   ASSERT_NE(screen.Get(), nullptr);           // null when no device could be made
//   ... draw with screen.Get() ...
//   ASSERT_TRUE(screen.ReadBack());             // the back buffer, now in Pixels()
//   EXPECT_EQ(screen.Pixel(4, 4), 0xffffffffu);
//   screen.SavePng("frame.png");                // the pixels last read back
//   screen.Window().Destroy();
#pragma once

#include "TestWindow.h"

#include <d3d9.h>

#include <cstdint>
#include <vector>

class ScreenDevice {
public:
    ScreenDevice(UINT width, UINT height, UINT presentationInterval = D3DPRESENT_INTERVAL_DEFAULT);
    ~ScreenDevice();
    ScreenDevice(const ScreenDevice&) = delete;
    ScreenDevice& operator=(const ScreenDevice&) = delete;

    IDirect3DDevice9* Get() const { return device_; }
    TestWindow& Window() { return window_; }
    // Lets the device go now, returning its reference count; Get() is null after.
    ULONG Release();

    // Reads the back buffer as A8R8G8B8, row by row from the top; false (and no pixels) when it
    // cannot be read whole.
    bool ReadBack();
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    // The pixel last read back at (x, y); 0 outside what was read.
    uint32_t Pixel(int x, int y) const;
    // Writes the pixels last read back as an RGB PNG.
    bool SavePng(const char* path) const;

private:
    UINT width_;
    UINT height_;
    TestWindow window_;
    IDirect3D9* factory_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
    std::vector<uint32_t> pixels_;
};
