// Which triangles share an edge.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace platform {

// `points` holds three point ids (below pointCount) per triangle; vertices that stand for the
// same point share an id. Writes three entries per triangle: for edge e (corner e to corner
// e + 1), the other triangle with the same edge, or 0xFFFFFFFF.
void ComputeAdjacency(const uint32_t* points, size_t triangleCount, size_t pointCount, DWORD* adjacency);

}  // namespace platform
