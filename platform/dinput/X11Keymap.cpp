/*
 * Fetches the X display behind an SDL window, through which the server's keymap is read.
 */
#include "dinput/X11Keymap.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

_XDisplay* X11DisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the version is set first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

void QueryX11Keymap(_XDisplay* display, char bits[32]) { XQueryKeymap(display, bits); }

}  // namespace platform
