#include "win32/Video.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

bool StartVideo(const char* windowClass) {
    static bool started = false;
    if (started) return true;
    if (windowClass) setenv("SDL_VIDEO_X11_WMCLASS", windowClass, 0);
    // Closing the last window is the program's business (WM_CLOSE), not a quit request.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return false;
    }
    // SDL stays up until the process ends: shutting it down at exit unloads the GL driver,
    // which leaks what it still holds, and the process ending frees everything anyway.
    started = true;
    return true;
}

}  // namespace platform
