// The entry point and the message loop that drives the game.
#include <new>

#include <windows.h>

#include "AppContext.h"
#include "AppWindow.h"
#include "GameMain.h"
#include "GameTexts.h"

AppContext* appContext = nullptr;

namespace {

const char kClassName[] = "tes";

constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;

// The window itself is left alone: it is gone after WM_DESTROY, or goes with the process.
void DeleteAppObjects(AppWindow* appWindow) {
    // The game objects must be gone by now, as game code reads this record.
    delete appContext;
    appContext = nullptr;
    appWindow->window = nullptr;
    delete appWindow;
}

}  // namespace

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        // Puts WM_QUIT in the queue, which is what ends the loop in WinMain.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    AppWindow* appWindow = new (std::nothrow) AppWindow();
    if (!appWindow) return 0;
    appWindow->Register(instance, WndProc, kClassName, nullptr, nullptr, 0, nullptr, nullptr, CS_HREDRAW | CS_VREDRAW,
                        0, 0);
    appWindow->Create(instance, showCommand, kClassName, GameText::kWindowTitle, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0,
                      nullptr, nullptr, nullptr);
    // The window is created with size 0 by 0 and gets its real size here.
    for (int pass = 0; pass < 2; ++pass) {
        appWindow->FitClient(10, 10, kClientWidth, kClientHeight);
        appWindow->Centre();
    }

    appContext = new (std::nothrow) AppContext{appWindow->window, instance, 0, kClientWidth, kClientHeight};
    // The null test comes first, so GameInit never runs without the record. GameShutdown is not
    // called on this path.
    if (!appContext || GameInit() != 0) {
        DeleteAppObjects(appWindow);
        return 0;
    }

    // Zeroed because msg.message is tested even on a pass that fetched nothing.
    MSG msg = {};
    for (;;) {
        // At most one message is taken per pass, and a frame follows it, so the game keeps running
        // while messages arrive.
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (msg.message == WM_QUIT) break;
        if (appContext->quit) {
            // No more frames run once quit is set; the loop goes round until it fetches the
            // WM_QUIT posted here.
            PostQuitMessage(0);
            continue;
        }
        if (GameFrame() != 0) appContext->quit = 1;
    }

    // Runs while the application record and window object still exist.
    GameShutdown();
    DeleteAppObjects(appWindow);
    return 0;
}
