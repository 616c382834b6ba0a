// The whole keyboard as the X server holds it, for windows of SDL's X11 video driver.
#pragma once

struct SDL_Window;
struct _XDisplay;

namespace platform {

// The X display the window lives on; null when it is not an X11 window.
_XDisplay* X11DisplayOf(SDL_Window* window);

// One bit per X keycode (bit k % 8 of byte k / 8), set for each key that is down, whichever
// window has the focus.
void QueryX11Keymap(_XDisplay* display, char bits[32]);

}  // namespace platform
