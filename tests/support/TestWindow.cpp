/*
 * Registers one window class on first use and creates each window from it without WS_VISIBLE, so
 * it stays hidden. Destroy clears the handle, so the destructor does nothing more after an
 * explicit Destroy.
 */
#include "TestWindow.h"

namespace {

const char kClassName[] = "velmoria test window";

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterOnce() {
    // The initializer of a local static runs once per process, however many windows are made.
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.lpszClassName = kClassName;
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
}

}  // namespace

TestWindow::TestWindow(int width, int height) {
    RegisterOnce();
    window_ = CreateWindowExA(0, kClassName, "test", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr, nullptr,
                              nullptr, nullptr);
}

TestWindow::~TestWindow() { Destroy(); }

void TestWindow::Destroy() {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
}
