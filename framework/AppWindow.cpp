/*
 * Wraps registering, creating and placing one Win32 window. Register must succeed before Create
 * can use the class name, and Create stores the handle that FitClient and Centre work on.
 */
#include "AppWindow.h"

bool AppWindow::Register(HINSTANCE instance, WNDPROC procedure, LPCSTR className, LPCSTR menuName, HICON icon, HANDLE,
                         HCURSOR cursor, HBRUSH brush, UINT style, int classExtra, int windowExtra) {
    WNDCLASSA windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbClsExtra = classExtra;
    windowClass.cbWndExtra = windowExtra;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon ? icon : LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = brush ? brush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = menuName;
    windowClass.lpszClassName = className;
    // RegisterClassA returns 0 on failure, for instance when this module has already registered
    // the class name.
    return RegisterClassA(&windowClass) != 0;
}

bool AppWindow::Create(HINSTANCE instance, int showCommand, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                       int width, int height, HWND parent, HMENU menu, LPVOID param) {
    // The window procedure receives messages such as WM_CREATE before this call returns, so it
    // can't rely on the window field yet.
    window = CreateWindowExA(0, className, title, style, x, y, width, height, parent, menu, instance, param);
    if (!window) return false;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return true;
}

void AppWindow::FitClient(int x, int y, int width, int height) {
    RECT windowRect = {0, 0, 0, 0};
    RECT clientRect = {0, 0, 0, 0};
    GetWindowRect(window, &windowRect);
    GetClientRect(window, &clientRect);
    // The frame is the outer size less the client size: 816 by 639 outside and 800 by 600 inside
    // give 16 by 39, so a 640 by 480 client needs a 656 by 519 window.
    int frameWidth = (windowRect.right - windowRect.left) - (clientRect.right - clientRect.left);
    int frameHeight = (windowRect.bottom - windowRect.top) - (clientRect.bottom - clientRect.top);
    MoveWindow(window, x, y, frameWidth + width, frameHeight + height, TRUE);
}

void AppWindow::Centre() {
    RECT desktop = {0, 0, 0, 0};
    RECT windowRect = {0, 0, 0, 0};
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(window, &windowRect);
    int width = windowRect.right - windowRect.left;
    int height = windowRect.bottom - windowRect.top;
    // The desktop rectangle starts at 0, 0, so right and bottom are its size. On 1920 by 1080 an
    // 800 by 600 window lands at 560, 240.
    MoveWindow(window, desktop.right / 2 - width / 2, desktop.bottom / 2 - height / 2, width, height, TRUE);
}
