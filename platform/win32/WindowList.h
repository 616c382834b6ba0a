// The open windows, as the message queue needs them.
#pragma once

#include <cstdint>
#include <vector>

#include <windows.h>

namespace platform {

// The window procedure of an open window, or null.
WNDPROC ProcedureOf(HWND window);

// The open window whose SDL window has that id, or null.
HWND WindowOfSdlId(uint32_t id);

// Every open window, oldest first.
std::vector<HWND> OpenWindows();

}  // namespace platform
