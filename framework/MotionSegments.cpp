/*
 * Stores a clip's segments in three parallel arrays, with frame numbers turned into times by one
 * tick factor. Init comes first, as it fixes the tick that SetSegment multiplies by.
 */
#include "MotionSegments.h"

#include <new>

MotionSegments::~MotionSegments() { Free(); }

void MotionSegments::Free() {
    delete[] repeatCounts;
    delete[] startTimes;
    delete[] endTimes;
    count = 0;
    current = 0;
    repeatCounts = nullptr;
    playCount = 0;
    startTimes = nullptr;
    endTimes = nullptr;
    tick = 0.0;
}

int MotionSegments::Init(uint32_t n, double newTick) {
    if (n == 0) return -1;
    Free();
    startTimes = new (std::nothrow) double[n];
    endTimes = new (std::nothrow) double[n];
    repeatCounts = new (std::nothrow) uint32_t[n];
    if (!startTimes || !endTimes || !repeatCounts) {
        Free();
        return -2;
    }
    tick = newTick;
    // Set last, so after a failed Init the count is 0 and SetSegment and Select refuse every
    // index.
    count = n;
    return 0;
}

void MotionSegments::SetSegment(uint32_t i, double startFrame, double endFrame, uint32_t repeat) {
    if (i >= count) return;
    // With a tick of 160, start frame 30 is stored as 4800.
    startTimes[i] = startFrame * tick;
    endTimes[i] = endFrame * tick;
    repeatCounts[i] = repeat;
}

int MotionSegments::Select(uint32_t i) {
    if (i >= count) return -1;
    current = i;
    playCount = 0;
    return 0;
}
