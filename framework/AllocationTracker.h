// The process-wide allocation tracker: the list of tracked heap blocks that the program's
// operator delete takes blocks off, and the leak report written at normal exit.
#pragma once

#include <cstdint>

// One tracked block; record and file text share one block of the runtime heap.
struct AllocationRecord {
    AllocationRecord* next;
    int32_t size;
    void* address;
    int32_t line;
    char file[1];  // NUL-terminated, as long as the block allows
};

class MemoryTracker {
public:
    // Starts with an empty list and registers CheckMemoryLeak to run at exit.
    MemoryTracker();

    int32_t bytes;
    int32_t count;
    AllocationRecord* head;
};

extern MemoryTracker memoryTracker;

// Writes the allocation report to the debugger.
void CheckMemoryLeak();

// printf-style debugger output, cut to 255 characters.
void DebugPrintf(const char* format, ...);
