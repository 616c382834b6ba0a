/*
 * Answers ProgramInstance with the platform layer's own module handle.
 */
#include "ProgramInstance.h"

#include "win32/Module.h"

HINSTANCE ProgramInstance() { return platform::ModuleInstance(); }
