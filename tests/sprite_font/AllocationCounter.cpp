/*
 * Replaces operator new, with its array and nothrow forms, by versions that count the call and
 * take the block from malloc.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

long allocations = 0;

void* Allocate(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which plain operator new would turn into bad_alloc.
    return std::malloc(size ? size : 1);
}

}  // namespace

long AllocationCount() { return allocations; }

void* operator new(std::size_t size) {
    void* block = Allocate(size);
    if (!block) throw std::bad_alloc();
    return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
