// The application record: made by WinMain once the window exists, read by the game functions.
#pragma once

#include <cstdint>

#include <windows.h>

struct AppContext {
    HWND window;
    HINSTANCE instance;
    uint8_t quit;
    int32_t width;
    int32_t height;
};

// The one application record, set by WinMain before GameInit runs.
extern AppContext* appContext;
