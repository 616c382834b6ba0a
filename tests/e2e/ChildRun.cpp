/*
 * Runs a test body in a forked child and gathers how it ended and what it wrote to standard error.
 * That output goes to a temporary file, so the parent can wait first and read afterwards without
 * the child blocking on a full pipe. Checks that fail in the child are recorded only in its own
 * memory; the exit code carries them across.
 */
#include "ChildRun.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Failed checks of the running test so far.
int FailedParts() {
    // Needs a running test; outside one there is no current test info.
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed();
    return failed;
}

}  // namespace

int WaitOrKill(pid_t pid, int timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child so that it doesn't remain as a zombie.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

ChildOutcome RunInChild(const std::function<void()>& body, int timeoutSeconds) {
    ChildOutcome outcome;
    char errorPath[] = "/tmp/velmoria-e2e-stderr-XXXXXX";
    int errorFile = mkstemp(errorPath);
    if (errorFile < 0) return outcome;
    // Text still buffered at the fork would be written twice, once by each process.
    std::fflush(stdout);
    std::fflush(stderr);
    const int failedBefore = FailedParts();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(errorFile, 2);
        close(errorFile);
        body();
        std::fflush(stdout);
        // Failures from before the fork are not counted again. A normal exit, unlike _exit, runs
        // the exit handlers.
        std::exit(FailedParts() > failedBefore ? 1 : 0);
    }
    close(errorFile);
    if (pid > 0) {
        int status = WaitOrKill(pid, timeoutSeconds);
        outcome.finished = status != -1;
        outcome.exited = outcome.finished && WIFEXITED(status);
        if (outcome.exited) outcome.exitCode = WEXITSTATUS(status);
    }
    std::ifstream errors(errorPath, std::ios::binary);
    std::ostringstream text;
    text << errors.rdbuf();
    outcome.errorOutput = text.str();
    unlink(errorPath);
    return outcome;
}
