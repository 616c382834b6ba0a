// The keyboard as DirectInput sees it, read from SDL's keyboard state.
#pragma once

namespace platform {

// Fills the 256 DIK_ bytes from SDL's keyboard state (kept current by the message pump):
// 0x80 for a key that is down, 0 otherwise. Keys without a DIK_ code are not read.
void ReadSdlKeyboard(unsigned char keys[256]);

}  // namespace platform
