// The window classes registered with RegisterClassA.
#pragma once

#include <windows.h>

namespace platform {

// The registered class of that name (compared ignoring case), or null.
const WNDCLASSA* FindWindowClass(const char* name);

}  // namespace platform
