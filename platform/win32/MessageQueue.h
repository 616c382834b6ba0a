// The thread's message queue (the process has one thread).
#pragma once

#include <windows.h>

namespace platform {

// Appends a posted message.
void PostToQueue(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Drops the posted messages of a window that is gone.
void DiscardMessagesOf(HWND window);

}  // namespace platform
