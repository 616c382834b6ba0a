// A counted array of untyped pointers; owns the slots, never what they point to.
#pragma once

#include <cstdint>

class PtrArray {
public:
    PtrArray() = default;
    ~PtrArray();
    PtrArray(const PtrArray&) = delete;
    PtrArray& operator=(const PtrArray&) = delete;

    // Replaces the slots with n null slots: 0, -1 for n = 0 (unchanged), -2 without memory (empty).
    int Resize(uint32_t n);
    // Stores p in slot i; ignored out of range or for a null p.
    void Set(uint32_t i, void* p);
    // Slot i, or null out of range.
    void* Get(uint32_t i) const;

    uint32_t count = 0;
    void** items = nullptr;
};
