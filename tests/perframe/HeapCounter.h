// Counts the heap allocations made by the calling thread: operator new calls, and calls of
// the C allocation functions (which every operator new call also makes).
#pragma once

struct HeapCalls {
    long news;     // operator new, new[] and their nothrow forms
    long mallocs;  // malloc, calloc, realloc and the aligned forms; 0 when not counted
};

// The counts of the calling thread since it started.
HeapCalls HeapCallsOfThisThread();

// False where a sanitizer's allocator owns malloc, or the C library's cannot be replaced, so
// that only operator new is counted.
bool CountsMalloc();

// Counts one C allocation call of the calling thread: for the malloc counter.
void CountMallocCall();
