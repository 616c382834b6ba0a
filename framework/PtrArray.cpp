/*
 * Keeps a run of untyped pointers whose slots start null; Set can replace an entry but not clear
 * it, and Resize discards them all.
 */
#include "PtrArray.h"

#include <new>

PtrArray::~PtrArray() {
    delete[] items;
    items = nullptr;
    count = 0;
}

int PtrArray::Resize(uint32_t n) {
    if (n == 0) return -1;
    delete[] items;
    count = n;
    items = new (std::nothrow) void*[n];
    if (!items) {
        count = 0;
        return -2;
    }
    for (uint32_t i = 0; i < n; ++i) items[i] = nullptr;
    return 0;
}

void PtrArray::Set(uint32_t i, void* p) {
    if (items && i < count && p) items[i] = p;
}

void* PtrArray::Get(uint32_t i) const { return (items && i < count) ? items[i] : nullptr; }
