// Window geometry: the frame around a window's client area and the desktop rectangle.
#pragma once

#include <windows.h>

struct SDL_Window;

namespace platform {

struct WindowFrame {
    int left;
    int top;
    int right;
    int bottom;
};

// The frame of the window: the one a test fixed, the one the window manager reports, or
// a nominal frame of 8 pixels with a 31-pixel top where none is reported.
WindowFrame FrameOf(SDL_Window* window);

// The desktop: (0, 0, width, height) of a size a test fixed, else the bounds of the first
// display; all zero when SDL cannot start.
RECT DesktopRect();

}  // namespace platform
