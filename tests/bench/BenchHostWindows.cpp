// The Windows build: the system's own Direct3D 9, the only renderer there.
#include "BenchHost.h"

#include <cstdio>
#include <cstring>

#include <windows.h>

bool HasRenderer(const char* name) { return std::strcmp(name, "d3d9") == 0; }

void UseRenderer(const char*) {}

int RunChild(const char* stage, const char* renderer) {
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
    if (length == 0 || length >= sizeof self) return -1;
    char commandLine[MAX_PATH + 64];
    std::snprintf(commandLine, sizeof commandLine, "\"%s\" %s %s", self, stage, renderer);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(self, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    const BOOL ended = GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended ? int(status) : -1;
}

// Windows keeps no load average; the script that runs the benchmark prints the machine's.
void PrintLoad() {}
