// A fixed number of slots holding the live shots; owns the shots and, through them, their billboards.
#pragma once

#include <cstdint>

class Shot;

class ShotList {
public:
    ShotList() = default;
    ~ShotList();
    ShotList(const ShotList&) = delete;
    ShotList& operator=(const ShotList&) = delete;

    // capacity empty slots: 0; -1 for 0 (unchanged); -2 without memory (no slots).
    // Shots still held are destroyed.
    int Init(uint32_t slotCount);
    // The shot in slot i, null for an empty slot or beyond the capacity.
    Shot* Get(uint32_t i) const;
    // Stores the shot in the lowest empty slot; a full list destroys it at once.
    void Add(Shot* shot);
    // Destroys the shot in slot i with its billboard: 0; -1 beyond the capacity.
    int Remove(uint32_t i);

    uint32_t capacity = 0;
    uint32_t used = 0;
    Shot** slots = nullptr;

private:
    static void Destroy(Shot* shot);
    void Free();
};
