/*
 * Routes the program's delete operators through one function that unlinks the block's record from
 * a singly linked list, lowers the byte and block totals and frees the memory. The global tracker
 * holds the list and the totals, and its constructor registers the report with atexit, so blocks
 * still listed at normal exit are written to the debugger. Records and blocks both go back through
 * free, so they must come from the malloc heap.
 */
#include "AllocationTracker.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <windows.h>

#define REPORT_RULE "++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++"
#define RECORD_RULE "++++++++++++++++++++++++++++++++++++++++"

MemoryTracker memoryTracker;

MemoryTracker::MemoryTracker() : bytes(0), count(0), head(nullptr) { std::atexit(CheckMemoryLeak); }

void CheckMemoryLeak() {
    DebugPrintf("\n\n" REPORT_RULE "\n::CheckMemoryLeak");
    if (!memoryTracker.head) {
        DebugPrintf("\n" REPORT_RULE "\nmemory:(%5d)%d byte\n\n", memoryTracker.count, memoryTracker.bytes);
    } else {
        DebugPrintf("\n" REPORT_RULE "\nnow memory:(%5d)%d byte\n\n", memoryTracker.count, memoryTracker.bytes);
        // Records are numbered downwards from the head: with count at 3 they print as 00003,
        // 00002, 00001.
        int number = memoryTracker.count;
        for (const AllocationRecord* record = memoryTracker.head; record; record = record->next, --number)
            DebugPrintf(RECORD_RULE "\nNo:%0.5d_(0x%x)%12d byte\n%s(%d)\n", number,
                        static_cast<unsigned>(reinterpret_cast<uintptr_t>(record->address)), record->size, record->file,
                        record->line);
    }
    DebugPrintf("\n" REPORT_RULE "\n\n\n");
}

void DebugPrintf(const char* format, ...) {
    char buffer[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    OutputDebugStringA(buffer);
}

namespace {

// Takes the block's record, if it has one, off the list, then releases the block.
void ReleaseBlock(void* block) {
    AllocationRecord* previous = nullptr;
    // previous trails one node behind so that a match can be unlinked; it is null while record is
    // the head.
    for (AllocationRecord* record = memoryTracker.head; record; previous = record, record = record->next) {
        if (record->address != block) continue;
        if (previous)
            previous->next = record->next;
        else
            memoryTracker.head = record->next;
        memoryTracker.bytes -= record->size;
        --memoryTracker.count;
        // Uses free because delete would enter ReleaseBlock again. The file text lies in the same
        // block and goes with it.
        std::free(record);
        break;
    }
    // A block without a record is still released; for null, free does nothing.
    std::free(block);
}

}  // namespace

// The program's deallocation functions: every form ends in ReleaseBlock.
void operator delete(void* block) noexcept { ReleaseBlock(block); }
void operator delete[](void* block) noexcept { ReleaseBlock(block); }
void operator delete(void* block, std::size_t) noexcept { ReleaseBlock(block); }
void operator delete[](void* block, std::size_t) noexcept { ReleaseBlock(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { ReleaseBlock(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { ReleaseBlock(block); }
