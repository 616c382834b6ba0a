// Settings a test can make on the window layer, for headless runs with fixed geometry.
#pragma once

#include <windows.h>

#include <functional>

namespace platform {
namespace test {

// Every window gets this frame (the borders around its client area) in place of the one
// the window manager reports. All zero restores the normal behaviour.
void SetWindowFrame(int left, int top, int right, int bottom);

// The desktop rectangle becomes the given one in place of the display bounds. An empty
// rectangle restores the normal behaviour.
void SetDesktopRect(int left, int top, int right, int bottom);
// SetDesktopRect(0, 0, width, height).
void SetDesktopSize(int width, int height);

// Posts SDL's close request for the window (null: for every open window), as the window
// manager's close button does; the next PeekMessageA turns it into WM_CLOSE.
void PostWindowClose(HWND window);

// Posts SDL's quit request, as SIGINT or SIGTERM do.
void PostQuitRequest();

// Sees every path the program names for a file it opens (as the program spells it) and
// whether a file was found there. Null removes it.
using PathWatch = std::function<void(const char* windowsPath, bool found)>;
void SetPathWatch(PathWatch watch);

}  // namespace test
}  // namespace platform
