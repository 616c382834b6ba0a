// A window made through the Win32 layer for tests that need a real device window.
//
//   TestWindow window;               // an 800 by 600 window, not shown
//   factory->CreateDevice(0, D3DDEVTYPE_HAL, window.Get(), ...);
//   window.Destroy();                // DestroyWindow now; the destructor does it otherwise
#pragma once

#include <windows.h>

class TestWindow {
public:
    explicit TestWindow(int width = 800, int height = 600);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Get() const { return window_; }
    void Destroy();

private:
    HWND window_;
};
