/*
 * Runs a body in a child process and checks from the parent how it ended and what it left on
 * standard error. The expected allocation report is assembled from its separate texts and searched
 * for in that output.
 */
#include "CleanRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "ChildRun.h"

namespace {

// Generous for the sanitizer build; a normal run takes a second or two.
constexpr int kRunTimeoutSeconds = 90;

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    // Moves on by one character, so overlapping matches count too: "++" occurs twice in "+++".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

std::vector<std::string> AllocationReportTexts() {
    const std::string rule(72, '+');
    return {"\n\n" + rule + "\n::CheckMemoryLeak", "\n" + rule + "\nmemory:(    0)0 byte\n\n", "\n" + rule + "\n\n\n"};
}

std::string EmptyAllocationReport() {
    std::string report;
    for (const std::string& text : AllocationReportTexts()) report += text;
    return report;
}

void ExpectCleanRun(const std::function<void()>& body, const std::string& folder) {
    ChildOutcome outcome = RunInChild(
        [&] {
            // Changes only the child's directory. On failure the body is skipped and the child
            // exits with 1.
            ASSERT_EQ(chdir(folder.c_str()), 0) << folder;
            body();
        },
        kRunTimeoutSeconds);
    ASSERT_TRUE(outcome.finished) << "killed after " << kRunTimeoutSeconds << " s\n" << outcome.errorOutput;
    ASSERT_TRUE(outcome.exited) << "ended by a signal\n" << outcome.errorOutput;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errorOutput;
    // LeakSanitizer may add its summary after the report.
    EXPECT_EQ(Occurrences(outcome.errorOutput, EmptyAllocationReport()), 1) << outcome.errorOutput;
    // A report that lists allocations wouldn't match the empty text; counting the heading alone
    // catches it as a second occurrence.
    EXPECT_EQ(Occurrences(outcome.errorOutput, "::CheckMemoryLeak"), 1);
}
