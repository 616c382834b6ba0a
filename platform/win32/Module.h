// The process's one module: the instance handle that main hands to WinMain.
#pragma once

#include <windows.h>

namespace platform {

HINSTANCE ModuleInstance();

// True for the handle ModuleInstance gives; other handles name no module here.
bool IsModuleInstance(HINSTANCE instance);

}  // namespace platform
