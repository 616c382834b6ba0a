/*
 * Puts close and quit requests into SDL's own event queue, so that they reach the program through
 * the same event pump as real ones. An SDL window id links each close event to its window.
 */
#include "win32/TestSeams.h"

#include <SDL.h>

#include "win32/Window.h"
#include "win32/WindowList.h"

namespace platform {
namespace test {
namespace {

void PushClose(HWND window) {
    SDL_Window* sdl = SdlWindowOf(window);
    // A destroyed or unknown handle has no SDL window, so nothing is posted.
    if (!sdl) return;
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(sdl);
    SDL_PushEvent(&event);
}

}  // namespace

void PostWindowClose(HWND window) {
    if (window) {
        PushClose(window);
        return;
    }
    for (HWND open : OpenWindows()) PushClose(open);
}

void PostQuitRequest() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace test
}  // namespace platform
