// The process entry point: hands the command line to the program's WinMain.
#include <string>

#include <windows.h>

namespace {
struct ModuleTag {
    int unused;
} module;
}  // namespace

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(&module);
    return WinMain(instance, nullptr, &commandLine[0], SW_SHOWDEFAULT);
}
