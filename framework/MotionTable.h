// The motions of one model: per motion, the AnimatedMesh that plays it and its segment index.
#pragma once

#include <cstdint>

class AnimatedMesh;

class MotionTable {
public:
    MotionTable() = default;
    ~MotionTable();
    MotionTable(const MotionTable&) = delete;
    MotionTable& operator=(const MotionTable&) = delete;

    // n empty motions, motion 0 current: 0; -2 for n = 0 (unchanged); -3 / -4 without memory.
    int Init(uint32_t n);
    // Fills motion i when the mesh has a segment table with a segment s; otherwise ignored.
    void SetEntry(uint32_t i, AnimatedMesh* mesh, uint32_t s);
    // Makes motion i current and restarts its mesh at its segment's start: 0; -1 out of range,
    // -2 empty entry, -3 segment missing.
    int Play(uint32_t i);

    uint32_t count = 0;
    AnimatedMesh** meshes = nullptr;
    uint32_t* segmentIndices = nullptr;
    uint32_t current = 0;

private:
    void Free();
};
