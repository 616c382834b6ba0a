// A scripted keyboard for tests: the system keyboard reads its key states from a callback.
#pragma once

#include <functional>

namespace platform {
namespace test {

// Called by each successful GetDeviceState of the system keyboard, in place of reading the
// real keyboard: read counts the reads from 0 since the script was set, keys holds the 256
// DIK_ bytes, all 0 on entry (a key that is down gets 0x80). The script may also close the
// window (see win32/TestSeams.h) to end a run at a chosen frame; it must not call SetKeyScript.
using KeyScript = std::function<void(int read, unsigned char keys[256])>;

// Installs the script; an empty one restores the real keyboard.
void SetKeyScript(KeyScript script);

}  // namespace test
}  // namespace platform

namespace platform {

// Runs the installed script on the 256 key bytes; false (keys untouched) when none is set.
bool RunKeyScript(unsigned char keys[256]);

}  // namespace platform
