// The Win32 API subset the program uses, over SDL2.
#pragma once

#include <windef.h>
#include <unknwn.h>

#define SW_SHOWDEFAULT 10

// The program's entry point, called by main.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
