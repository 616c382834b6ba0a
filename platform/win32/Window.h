// What the rest of the platform needs to know about a window made by CreateWindowExA.
#pragma once

#include <windows.h>

struct SDL_Window;

namespace platform {

// The SDL window behind a window handle, or null for an unknown or destroyed window.
// Every such window is created with SDL_WINDOW_OPENGL, so a GL context can be made on it.
// DestroyWindow only hides the SDL window and keeps it until the process ends, so a GL
// context made current on it stays usable after the window is gone.
SDL_Window* SdlWindowOf(HWND window);

// True while the window exists (between CreateWindowExA and DestroyWindow).
bool IsWindowAlive(HWND window);

// The window's client size in pixels; false (and 0 by 0) when the window does not exist.
bool ClientSizeOf(HWND window, int* width, int* height);

}  // namespace platform
