#include "HeapCounter.h"

#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_COUNTER_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HEAP_COUNTER_SANITIZED 1
#endif

namespace {

// Per thread, so that driver threads (a software rasteriser's workers) do not count.
thread_local HeapCalls calls = {0, 0};

void* NewBlock(std::size_t size) {
    ++calls.news;
    return std::malloc(size ? size : 1);
}

}  // namespace

HeapCalls HeapCallsOfThisThread() { return calls; }

// Released with free by the program's operator delete. Not inlined, so that a checker that
// replaces the allocation functions (valgrind) replaces these as well.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* block = NewBlock(size)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return NewBlock(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return NewBlock(size); }

#ifdef HEAP_COUNTER_SANITIZED

bool CountsMalloc() { return false; }

#else

bool CountsMalloc() { return true; }

// glibc's own entry points; its free releases what they return.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;

[[gnu::noinline]] void* malloc(std::size_t size) noexcept {
    ++calls.mallocs;
    return __libc_malloc(size);
}
[[gnu::noinline]] void* calloc(std::size_t count, std::size_t size) noexcept {
    ++calls.mallocs;
    return __libc_calloc(count, size);
}
[[gnu::noinline]] void* realloc(void* block, std::size_t size) noexcept {
    ++calls.mallocs;
    return __libc_realloc(block, size);
}
[[gnu::noinline]] void* memalign(std::size_t alignment, std::size_t size) noexcept {
    ++calls.mallocs;
    return __libc_memalign(alignment, size);
}
[[gnu::noinline]] void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return memalign(alignment, size);
}
[[gnu::noinline]] int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* result = memalign(alignment, size);
    if (!result) return ENOMEM;
    *block = result;
    return 0;
}
}

#endif
