// The playback segments of one animation clip: start and end times and repeat counts.
#pragma once

#include <cstdint>

class MotionSegments {
public:
    MotionSegments() = default;
    ~MotionSegments();
    MotionSegments(const MotionSegments&) = delete;
    MotionSegments& operator=(const MotionSegments&) = delete;

    // Makes n unfilled segments with the given tick: 0; -1 for n = 0 (unchanged),
    // -2 without memory (no segments).
    int Init(uint32_t n, double tick);
    // Segment i from startFrame to endFrame ticks; repeat 0 loops, n plays n times.
    void SetSegment(uint32_t i, double startFrame, double endFrame, uint32_t repeat);
    // Makes segment i current and clears the play count: 0, or -1 out of range.
    int Select(uint32_t i);
    void Restart() { playCount = 0; }

    uint32_t count = 0;
    uint32_t current = 0;
    uint32_t* repeatCounts = nullptr;
    uint32_t playCount = 0;
    double* startTimes = nullptr;
    double* endTimes = nullptr;
    double tick = 0.0;

private:
    void Free();
};
