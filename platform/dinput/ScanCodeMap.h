// The keyboard as DirectInput sees it: the DIK_ code of every key we read.
#pragma once

struct _XDisplay;

namespace platform {

// Fills the 256 DIK_ bytes, 0x80 for a key that is down and 0 otherwise. With an X display the
// whole keyboard is read from the X server, so keys count while another window has the focus;
// without one from SDL's keyboard state (kept current by the message pump), which follows only
// the focused window. Keys without a DIK_ code are not read.
void ReadSystemKeyboard(_XDisplay* display, unsigned char keys[256]);

}  // namespace platform
