// Debugger output goes to standard error.
#include <windows.h>

#include <cstdio>

void WINAPI OutputDebugStringA(LPCSTR text) {
    if (text) std::fputs(text, stderr);
}
