/*
 * Keeps shots in fixed slots that are reused once emptied, so a shot's index stays the same for
 * its whole life. Add takes ownership in every case, and used always equals the number of filled
 * slots.
 */
#include "ShotList.h"

#include <new>

#include "SceneObject.h"
#include "Shot.h"

ShotList::~ShotList() { Free(); }

int ShotList::Init(uint32_t slotCount) {
    if (slotCount == 0) {
        return -1;
    }
    Free();
    slots = new (std::nothrow) Shot*[slotCount]();
    if (!slots) {
        return -2;
    }
    capacity = slotCount;
    return 0;
}

Shot* ShotList::Get(uint32_t i) const { return i < capacity ? slots[i] : nullptr; }

void ShotList::Add(Shot* shot) {
    if (!shot) {
        return;
    }
    // A full list skips the search and falls through to Destroy, so the caller must not touch the
    // shot after Add.
    if (used < capacity) {
        for (uint32_t i = 0; i < capacity; ++i) {
            if (!slots[i]) {
                slots[i] = shot;
                ++used;
                return;
            }
        }
    }
    Destroy(shot);
}

int ShotList::Remove(uint32_t i) {
    if (i >= capacity) {
        return -1;
    }
    if (slots[i]) {
        Destroy(slots[i]);
        slots[i] = nullptr;
        --used;
    }
    return 0;
}

void ShotList::Destroy(Shot* shot) {
    // A non-zero modelRef leaves the billboard to someone else.
    if (shot->modelRef == 0) {
        delete shot->model;
    }
    delete shot;
}

void ShotList::Free() {
    // Needs capacity still set, because Remove rejects indices beyond it.
    for (uint32_t i = 0; i < capacity; ++i) {
        Remove(i);
    }
    delete[] slots;
    slots = nullptr;
    capacity = 0;
    used = 0;
}
