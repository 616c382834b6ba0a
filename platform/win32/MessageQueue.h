// The thread's message queue (the process has one thread).
#pragma once

#include <windows.h>

namespace platform {

// Drops the posted messages of a window that is gone.
void DiscardMessagesOf(HWND window);

}  // namespace platform
