// Runs a piece of a test in a forked child process, bounded in time, with its standard error kept.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

struct ChildOutcome {
    bool finished = false;  // ended on its own within the time limit
    bool exited = false;    // ended through exit, not by a signal
    int exitCode = -1;
    std::string errorOutput;  // everything it wrote to standard error
};

// Forks; the child runs body with standard error going to a file and then exits normally,
// with 1 when a check of the test failed in it and 0 otherwise. A child still running after
// timeoutSeconds is killed.
ChildOutcome RunInChild(const std::function<void()>& body, int timeoutSeconds);

// Waits for the process to end, at most timeoutSeconds; kills it when it is still running.
// The wait status, or -1 when it had to be killed.
int WaitOrKill(pid_t pid, int timeoutSeconds);
