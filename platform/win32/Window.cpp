/*
 * Implements Win32 windows on top of SDL windows. CreateWindowExA enters a record under a new
 * handle, the other calls look the record up by that handle, and DestroyWindow removes it, after
 * which the handle is refused. Win32 rectangles include the frame while SDL positions and sizes
 * cover the client area only, so Place and GetWindowRect convert between them in opposite
 * directions. The message queue uses the lookups here to find a window's procedure or to match an
 * SDL event to its handle.
 */
#include "win32/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "win32/CodePage932.h"
#include "win32/MessageQueue.h"
#include "win32/Video.h"
#include "win32/WindowClass.h"
#include "win32/WindowFrame.h"
#include "win32/WindowList.h"

namespace platform {
namespace {

struct WindowRecord {
    SDL_Window* sdl;
    WNDPROC procedure;
    // Set while WM_DESTROY is being handled, so that a nested DestroyWindow is refused.
    bool destroying;
};

// Open windows by handle. Handles count up and are never reused.
std::map<uintptr_t, WindowRecord>& Windows() {
    // A map keeps its elements in place, so a WindowRecord pointer stays valid while other windows
    // are added or removed.
    static std::map<uintptr_t, WindowRecord> windows;
    return windows;
}
// Incremented before use, so the first handle is 0x101 and none of them is null.
uintptr_t lastHandle = 0x100;

// Only its address matters. It has no record, so functions that accept the desktop must test for
// it before calling Find.
HWND__ desktop;

WindowRecord* Find(HWND window) {
    auto found = Windows().find(reinterpret_cast<uintptr_t>(window));
    return found == Windows().end() ? nullptr : &found->second;
}

// Places the window so that its window rectangle is (x, y, width, height): the client area
// is what the frame leaves, at least one pixel each way.
void Place(SDL_Window* window, int x, int y, int width, int height) {
    // With a frame of 4, 24, 4, 4 (left, top, right, bottom), a 648 x 508 window at (100, 100)
    // gets a 640 x 480 client area at (104, 124).
    WindowFrame frame = FrameOf(window);
    SDL_SetWindowSize(window, std::max(1, width - frame.left - frame.right),
                      std::max(1, height - frame.top - frame.bottom));
    SDL_SetWindowPosition(window, x + frame.left, y + frame.top);
}

}  // namespace

SDL_Window* SdlWindowOf(HWND window) {
    WindowRecord* record = Find(window);
    return record ? record->sdl : nullptr;
}

bool IsWindowAlive(HWND window) { return Find(window) != nullptr; }

// Either pointer may be null. For an unknown window the sizes given are 0 and the result is false.
bool ClientSizeOf(HWND window, int* width, int* height) {
    int w = 0, h = 0;
    WindowRecord* record = Find(window);
    if (record) SDL_GetWindowSize(record->sdl, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
    return record != nullptr;
}

WNDPROC ProcedureOf(HWND window) {
    WindowRecord* record = Find(window);
    return record ? record->procedure : nullptr;
}

// Returns null once DestroyWindow has dropped the record, although the hidden SDL window still has
// its id.
HWND WindowOfSdlId(uint32_t id) {
    for (auto& [handle, record] : Windows())
        if (SDL_GetWindowID(record.sdl) == id) return reinterpret_cast<HWND>(handle);
    return nullptr;
}

// Returns a copy, so a caller can loop over it while windows are opened or destroyed.
std::vector<HWND> OpenWindows() {
    std::vector<HWND> windows;
    for (auto& entry : Windows()) windows.push_back(reinterpret_cast<HWND>(entry.first));
    return windows;
}

}  // namespace platform

using namespace platform;

HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND, HMENU, HINSTANCE, LPVOID) {
    const WNDCLASSA* windowClass = FindWindowClass(className);
    // The class is looked up first because its name is handed to StartVideo, which needs it before
    // SDL video starts.
    if (!windowClass || !StartVideo(windowClass->lpszClassName)) return nullptr;
    Uint32 flags = SDL_WINDOW_OPENGL | ((style & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    // Made with a placeholder size of 1 x 1, since FrameOf needs an existing window before Place
    // can work out the client area.
    SDL_Window* sdl = SDL_CreateWindow(Cp932ToUtf8(windowName).c_str(), SDL_WINDOWPOS_UNDEFINED,
                                       SDL_WINDOWPOS_UNDEFINED, 1, 1, flags);
    if (!sdl) {
        std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        return nullptr;
    }
    Place(sdl, x, y, width, height);
    uintptr_t handle = ++lastHandle;
    // The procedure is copied from the class at this point. No message is sent to it during
    // creation.
    Windows()[handle] = {sdl, windowClass->lpfnWndProc, false};
    return reinterpret_cast<HWND>(handle);
}

BOOL WINAPI DestroyWindow(HWND window) {
    WindowRecord* record = Find(window);
    if (!record || record->destroying) return FALSE;
    record->destroying = true;
    // Called while the record still exists, so the procedure can query its window during
    // WM_DESTROY.
    record->procedure(window, WM_DESTROY, 0, 0);
    // The SDL window stays, hidden, until SDL shuts down at exit, so that a GL context made
    // current on it stays usable.
    SDL_HideWindow(record->sdl);
    Windows().erase(reinterpret_cast<uintptr_t>(window));
    // Done last, so that messages posted during WM_DESTROY are dropped too.
    DiscardMessagesOf(window);
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND window, int command) {
    WindowRecord* record = Find(window);
    if (!record) return FALSE;
    // Read before the switch changes anything: the return value tells whether the window was
    // visible before, not whether the call succeeded.
    BOOL wasVisible = (SDL_GetWindowFlags(record->sdl) & SDL_WINDOW_SHOWN) ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE: SDL_HideWindow(record->sdl); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        // Shown first, because the window may still be hidden and minimizing alone is not a
        // request to show it.
        SDL_ShowWindow(record->sdl);
        SDL_MinimizeWindow(record->sdl);
        break;
    case SW_SHOWMAXIMIZED:
        SDL_ShowWindow(record->sdl);
        SDL_MaximizeWindow(record->sdl);
        break;
    case SW_RESTORE:
        SDL_ShowWindow(record->sdl);
        SDL_RestoreWindow(record->sdl);
        break;
    default: SDL_ShowWindow(record->sdl); break;
    }
    return wasVisible;
}

// The program draws through Direct3D: there is never a region waiting to be painted.
BOOL WINAPI UpdateWindow(HWND window) { return IsWindowAlive(window) ? TRUE : FALSE; }

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
    if (!rect) return FALSE;
    if (window == &desktop) {
        *rect = DesktopRect();
        return TRUE;
    }
    WindowRecord* record = Find(window);
    if (!record) return FALSE;
    int x, y, width, height;
    SDL_GetWindowPosition(record->sdl, &x, &y);
    SDL_GetWindowSize(record->sdl, &width, &height);
    // Adds the frame back around the client area: a client area of 640 x 480 at (104, 124) with a
    // frame of 4, 24, 4, 4 gives {100, 100, 748, 608}.
    WindowFrame frame = FrameOf(record->sdl);
    *rect = {x - frame.left, y - frame.top, x + width + frame.right, y + height + frame.bottom};
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
    if (!rect) return FALSE;
    if (window == &desktop) {
        // Client coordinates start at (0, 0), so only the size of the desktop rectangle is kept,
        // wherever it lies.
        RECT bounds = DesktopRect();
        *rect = {0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
        return TRUE;
    }
    int width, height;
    if (!ClientSizeOf(window, &width, &height)) return FALSE;
    *rect = {0, 0, width, height};
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
    WindowRecord* record = Find(window);
    if (!record) return FALSE;
    // Width and height are those of the whole window, frame included, as in CreateWindowExA.
    Place(record->sdl, x, y, width, height);
    return TRUE;
}

HWND WINAPI GetDesktopWindow() { return &desktop; }

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
    // A program that passes WM_CLOSE on to this function gets its window destroyed, and its
    // procedure is called again with WM_DESTROY before this returns. One that wants to stay open
    // must handle WM_CLOSE itself.
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}
