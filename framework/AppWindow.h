// A thin wrapper over the Win32 window functions: class registration, creation, sizing.
#pragma once

#include <windows.h>

class AppWindow {
public:
    // Registers a window class; a null icon, cursor or brush becomes the application icon,
    // the arrow cursor or the white brush. True when the class was registered.
    bool Register(HINSTANCE instance, WNDPROC procedure, LPCSTR className, LPCSTR menuName, HICON icon, HANDLE ignored,
                  HCURSOR cursor, HBRUSH brush, UINT style, int classExtra, int windowExtra);

    // Creates the window, stores its handle (null on failure), then shows and updates it.
    bool Create(HINSTANCE instance, int showCommand, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                int width, int height, HWND parent, HMENU menu, LPVOID param);

    // Moves the window to (x, y) and sizes it so that its client area is width by height.
    void FitClient(int x, int y, int width, int height);

    // Centres the window on the desktop, keeping its size.
    void Centre();

    // The window made by Create; the owner clears it before deleting the wrapper.
    HWND window;
};
