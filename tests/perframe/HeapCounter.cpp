#include "HeapCounter.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread, so that driver threads (a software rasteriser's workers) do not count.
thread_local HeapCalls calls = {0, 0};

void* NewBlock(std::size_t size) {
    ++calls.news;
    return std::malloc(size ? size : 1);
}

}  // namespace

HeapCalls HeapCallsOfThisThread() { return calls; }

void CountMallocCall() { ++calls.mallocs; }

// Released with free by the program's operator delete. Not inlined, so that a checker that
// replaces the allocation functions (valgrind) replaces these as well.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* block = NewBlock(size)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return NewBlock(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return NewBlock(size); }
