// The process entry point: hands the command line to the program's WinMain.
#include <string>

#include <windows.h>

#include "../win32/Module.h"

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(platform::ModuleInstance(), nullptr, &commandLine[0], SW_SHOWDEFAULT);
}
