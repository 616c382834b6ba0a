// The C allocation functions counted: glibc's, replaced by ones that count and call its own.
#include "HeapCounter.h"

#include <cerrno>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_COUNTER_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer by this macro, clang by the feature test above; either way the
// replacements below are left out.
#define HEAP_COUNTER_SANITIZED 1
#endif

#ifdef HEAP_COUNTER_SANITIZED

bool CountsMalloc() { return false; }

#else

bool CountsMalloc() { return true; }

// glibc's own entry points; its free releases what they return.
extern "C" {
// Calling these instead of malloc and its kin keeps the replacements from calling themselves.
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;

[[gnu::noinline]] void* malloc(std::size_t size) noexcept {
    // Only raises a thread's counter, so counting does not allocate through the functions it
    // counts.
    CountMallocCall();
    return __libc_malloc(size);
}
[[gnu::noinline]] void* calloc(std::size_t count, std::size_t size) noexcept {
    CountMallocCall();
    return __libc_calloc(count, size);
}
// One call counts once, whether the block grows in place, moves or is null.
[[gnu::noinline]] void* realloc(void* block, std::size_t size) noexcept {
    CountMallocCall();
    return __libc_realloc(block, size);
}
[[gnu::noinline]] void* memalign(std::size_t alignment, std::size_t size) noexcept {
    CountMallocCall();
    return __libc_memalign(alignment, size);
}
[[gnu::noinline]] void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    // Counted inside memalign; counting here too would make it two.
    return memalign(alignment, size);
}
[[gnu::noinline]] int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    // With 8-byte pointers, 4 fails the first test and 24 the second, since 24 & 23 is 16. Both
    // return before anything is counted.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* result = memalign(alignment, size);
    // The error is the return value, and the caller's pointer is left as it was.
    if (!result) return ENOMEM;
    *block = result;
    return 0;
}
}

#endif
