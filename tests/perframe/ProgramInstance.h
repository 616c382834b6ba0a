// The instance handle of the running program, for the application record.
#pragma once

#include <windows.h>

HINSTANCE ProgramInstance();
