/*
 * Runs other programs for the tests in two ways: Process forks a child with its own folder,
 * environment and output files, and RunCommand passes a line to a shell and collects what it
 * prints. A positive pid_ marks a child still to be waited for; Wait resets it to -1, so the
 * destructor then sends no signal to a number that may belong to another process.
 */
#include "Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ChildRun.h"

namespace {

void Redirect(const std::string& path, int fd) {
    int file = open(path.empty() ? "/dev/null" : path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return;
    dup2(file, fd);
    close(file);
}

[[noreturn]] void Exec(const std::vector<std::string>& command, const ProcessSetup& setup) {
    if (!setup.folder.empty() && chdir(setup.folder.c_str()) != 0) _exit(127);
    for (const std::string& setting : setup.settings) {
        // Splits at the first equals sign, so "A=b=c" sets A to "b=c".
        const size_t equals = setting.find('=');
        if (equals == std::string::npos)
            unsetenv(setting.c_str());
        else
            setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    Redirect(setup.outputPath, 1);
    Redirect(setup.errorPath, 2);
    std::vector<char*> arguments;
    for (const std::string& part : command) arguments.push_back(const_cast<char*>(part.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    // Reached only when execvp fails. _exit skips the exit handlers the child copied from the test
    // process.
    _exit(127);
}

}  // namespace

Process::Process(const std::vector<std::string>& command, const ProcessSetup& setup) {
    // Emptied before the fork, so that the child gets no copy of pending output.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_ = fork();
    if (pid_ == 0) Exec(command, setup);
}

// Asked to end first, so that an X server removes its lock and socket.
Process::~Process() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    WaitOrKill(pid_, 5);
}

int Process::Wait(int timeoutSeconds) {
    if (pid_ <= 0) return -1;
    const int status = WaitOrKill(pid_, timeoutSeconds);
    pid_ = -1;
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string RunCommand(const std::string& command, int timeoutSeconds) {
    // The command stands between single quotes, so it must not contain one itself.
    const std::string bounded = "timeout -s KILL " + std::to_string(timeoutSeconds) + " sh -c '" + command + "'";
    std::FILE* pipe = popen(bounded.c_str(), "r");
    if (!pipe) return std::string();
    std::string output;
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
    return output;
}

bool IsInstalled(const std::string& program) {
    return RunCommand("command -v " + program, 5).find(program) != std::string::npos;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
