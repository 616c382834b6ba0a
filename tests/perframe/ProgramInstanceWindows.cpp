/*
 * Answers ProgramInstance with the handle of the executable itself, which GetModuleHandleA gives
 * for a null name.
 */
#include "ProgramInstance.h"

HINSTANCE ProgramInstance() { return GetModuleHandleA(nullptr); }
