// A program run as a child process of the test; killed and reaped when the object goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ProcessSetup {
    std::string folder;                 // working directory; empty: the test's
    std::vector<std::string> settings;  // "NAME=value" sets a variable, "NAME" removes it
    std::string outputPath;             // standard output; empty: /dev/null
    std::string errorPath;              // standard error; empty: /dev/null
};

class Process {
public:
    Process(const std::vector<std::string>& command, const ProcessSetup& setup);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The exit code when it ends within timeoutSeconds; -1 when it had to be killed or died by a signal.
    int Wait(int timeoutSeconds);

private:
    pid_t pid_ = -1;
};

// The standard output of a shell command line, which is given at most timeoutSeconds.
std::string RunCommand(const std::string& command, int timeoutSeconds);

// True when the program is found on the PATH.
bool IsInstalled(const std::string& program);

// The whole content of a file, such as a run's standard error; empty when it cannot be read.
std::string ReadFile(const std::string& path);
