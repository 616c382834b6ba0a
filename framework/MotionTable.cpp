/*
 * Maps motion numbers to a borrowed mesh and one of its segments. Init sizes the table, SetEntry
 * fills it, and Play selects the segment and restarts the mesh.
 */
#include "MotionTable.h"

#include <new>

#include "AnimatedMesh.h"
#include "MotionSegments.h"

MotionTable::~MotionTable() { Free(); }

void MotionTable::Free() {
    delete[] meshes;
    delete[] segmentIndices;
    meshes = nullptr;
    segmentIndices = nullptr;
}

int MotionTable::Init(uint32_t n) {
    if (n == 0) return -2;
    Free();
    current = 0;
    count = n;
    meshes = new (std::nothrow) AnimatedMesh*[n]();
    // The count is already n here, which is why SetEntry and Play test the arrays as well as the
    // index.
    if (!meshes) return -3;
    segmentIndices = new (std::nothrow) uint32_t[n]();
    if (!segmentIndices) return -4;
    return 0;
}

void MotionTable::SetEntry(uint32_t i, AnimatedMesh* mesh, uint32_t s) {
    if (i >= count || !meshes || !segmentIndices || !mesh) return;
    if (!mesh->segments || s >= mesh->segments->count) return;
    meshes[i] = mesh;
    segmentIndices[i] = s;
}

int MotionTable::Play(uint32_t i) {
    if (i >= count) return -1;
    if (!meshes || !meshes[i]) return -2;
    AnimatedMesh* mesh = meshes[i];
    MotionSegments* segments = mesh->segments;
    const uint32_t s = segmentIndices[i];
    if (!segments || segments->Select(s) != 0) return -3;
    // Reached only once Select has succeeded, so a refused Play keeps the previous motion current.
    current = i;
    mesh->Restart(segments->startTimes[s]);
    return 0;
}
