// The Linux build: our platform layer, headless, with the OpenGL or the null renderer.
#include "BenchHost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

bool HasRenderer(const char* name) { return std::strcmp(name, "gl") == 0 || std::strcmp(name, "null") == 0; }

void UseRenderer(const char* name) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (std::strcmp(name, "null") == 0)
        setenv("VELMORIA_RENDERER", "null", 1);
    else
        unsetenv("VELMORIA_RENDERER");
}

int RunChild(const char* stage, const char* renderer) {
    const char self[] = "/proc/self/exe";
    const pid_t child = fork();
    if (child == 0) {
        execl(self, self, stage, renderer, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The OpenGL times (a software rasteriser's threads) depend on it.
void PrintLoad() {
    char load[64] = {};
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fgets(load, sizeof load, file)) std::printf("load average: %s", load);
        std::fclose(file);
    }
}
