/*
 * Checks the text of the leak report and the bookkeeping behind it. One test runs a separate
 * program through a shell and reads its exit report from a pipe. The others link hand-made records
 * into the global memoryTracker, then print the list or delete the blocks. Because that list
 * outlives a test, each test that adds records deletes its blocks again, and the totals expected
 * by the next one count from zero.
 */
#include "AllocationTracker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

const std::string kRule(72, '+');
const std::string kHeader = "\n\n" + kRule + "\n::CheckMemoryLeak";
const std::string kFooter = "\n" + kRule + "\n\n\n";

// Collects what is written to standard error between construction and Finish.
class StderrCapture {
public:
    // Pending output is flushed first so that it still reaches the old target. saved_ keeps a
    // duplicate of descriptor 2, the only way back to it later.
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = dup(2);
        dup2(fileno(file_), 2);
    }
    // Call it exactly once: it closes both the file and the saved descriptor, and nothing else
    // restores standard error.
    std::string Finish() {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        // The stream's descriptor and descriptor 2 share one file offset, which stands behind the
        // last text written; without the rewind the loop would read nothing.
        std::rewind(file_);
        std::string text;
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file_)) > 0;) text.append(buffer, n);
        std::fclose(file_);
        return text;
    }

private:
    std::FILE* file_;
    int saved_;
};

// A record made as the tracker's layout expects: one malloc block, the file text inside it.
AllocationRecord* Track(void* address, int32_t size, const char* file, int32_t line) {
    // strlen leaves out the terminating zero, so its byte has to come from the record's own size.
    AllocationRecord* record =
        static_cast<AllocationRecord*>(std::malloc(sizeof(AllocationRecord) + std::strlen(file)));
    record->next = memoryTracker.head;
    record->size = size;
    record->address = address;
    record->line = line;
    std::strcpy(record->file, file);
    memoryTracker.head = record;
    memoryTracker.bytes += size;
    ++memoryTracker.count;
    return record;
}

// The cast keeps only as many low bits as unsigned holds, so on a 64-bit system the upper half of
// the address is dropped.
std::string Hex(const void* address) {
    std::ostringstream text;
    text << std::hex << static_cast<unsigned>(reinterpret_cast<uintptr_t>(address));
    return text.str();
}

TEST(AllocationReportTest, ANormalExitWritesExactlyTheThreeTextsOfTheEmptyReport) {
    // The order of redirections matters: standard error goes to the pipe first, then standard
    // output is discarded. Swapped, both would be discarded.
    std::FILE* child = popen(REPORT_PROGRAM " 2>&1 >/dev/null", "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), child)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(child), 0);
    EXPECT_EQ(output, kHeader + "\n" + kRule + "\nmemory:(    0)0 byte\n\n" + kFooter);
}

TEST(AllocationReportTest, ListedBlocksAreReportedNewestFirstAndTheReportChangesNothing) {
    char* older = new char[10];
    char* newer = new char[300];
    Track(older, 10, "older.cpp", 12);
    Track(newer, 300, "newer.cpp", 345);

    StderrCapture capture;
    CheckMemoryLeak();
    std::string report = capture.Finish();

    std::string recordRule(40, '+');
    // Numbers count down from the total, so the newest of two blocks is No:00002. Sizes are
    // right-aligned in twelve columns.
    EXPECT_EQ(report, kHeader + "\n" + kRule + "\nnow memory:(    2)310 byte\n\n" + recordRule + "\nNo:00002_(0x" +
                          Hex(newer) + ")         300 byte\nnewer.cpp(345)\n" + recordRule + "\nNo:00001_(0x" +
                          Hex(older) + ")          10 byte\nolder.cpp(12)\n" + kFooter);
    EXPECT_EQ(memoryTracker.count, 2);
    EXPECT_EQ(memoryTracker.bytes, 310);

    delete[] older;
    delete[] newer;
}

TEST(AllocationReportTest, DeleteTakesTheBlocksRecordOffTheList) {
    int* first = new int(1);
    int* second = new int(2);
    int* third = new int(3);
    // The sizes are labels, not the real size of an int. Being 4, 8 and 16, they show by the sum
    // which record went: 28 less 8 leaves 20.
    Track(first, 4, "a.cpp", 1);
    AllocationRecord* middle = Track(second, 8, "b.cpp", 2);
    AllocationRecord* head = Track(third, 16, "c.cpp", 3);

    delete static_cast<int*>(nullptr);
    EXPECT_EQ(memoryTracker.count, 3);

    delete second;  // inside the list
    EXPECT_EQ(memoryTracker.count, 2);
    EXPECT_EQ(memoryTracker.bytes, 20);
    EXPECT_EQ(memoryTracker.head, head);
    EXPECT_NE(head->next, middle);
    EXPECT_EQ(head->next->address, first);

    delete third;  // the head
    EXPECT_EQ(memoryTracker.head->address, first);
    delete first;  // the last
    EXPECT_EQ(memoryTracker.head, nullptr);
    EXPECT_EQ(memoryTracker.count, 0);
    EXPECT_EQ(memoryTracker.bytes, 0);
}

TEST(AllocationReportTest, DebugPrintfKeepsTheFirst255Characters) {
    std::string longText(300, 'x');
    StderrCapture capture;
    // The full text would be 302 characters, so the cut falls inside the x's and "|5" is lost. The
    // next call's text follows directly, with no line break added.
    DebugPrintf("%s|%d", longText.c_str(), 5);
    DebugPrintf("(%5d)%d byte", 0, 0);
    EXPECT_EQ(capture.Finish(), longText.substr(0, 255) + "(    0)0 byte");
}

}  // namespace
