/*
 * Finds each triangle's neighbours by sorting edges into buckets with two passes over the corners,
 * then pairing equal edges within a bucket. For triangles (0,1,2) and (2,1,3), slots 1 and 3 both
 * hold edge 1-2, so adjacency[1] becomes 1 and adjacency[3] becomes 0.
 */
#include "d3dx9/mesh/MeshAdjacency.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

constexpr DWORD kNone = 0xFFFFFFFFu;

struct Edge {
    uint32_t high;  // the larger point id; the smaller one is the bucket
    uint32_t slot;  // triangle * 3 + edge
};

}  // namespace

void ComputeAdjacency(const uint32_t* points, size_t triangleCount, size_t pointCount, DWORD* adjacency) {
    std::fill(adjacency, adjacency + triangleCount * 3, kNone);
    // Edges bucketed by their smaller point, so that equal edges meet in a short list.
    std::vector<uint32_t> starts(pointCount + 1, 0);
    // The second index wraps within the triangle: slot 5 runs from corner 5 back to corner 3.
    // Edges between equal points are skipped in both passes and keep kNone.
    for (size_t s = 0; s < triangleCount * 3; ++s) {
        uint32_t a = points[s], b = points[s - s % 3 + (s + 1) % 3];
        if (a != b) ++starts[std::min(a, b) + 1];
    }
    for (size_t p = 0; p < pointCount; ++p) starts[p + 1] += starts[p];
    std::vector<Edge> edges(starts.back());
    std::vector<uint32_t> fill(starts.begin(), starts.end() - 1);
    for (size_t s = 0; s < triangleCount * 3; ++s) {
        uint32_t a = points[s], b = points[s - s % 3 + (s + 1) % 3];
        if (a != b) edges[fill[std::min(a, b)]++] = {std::max(a, b), static_cast<uint32_t>(s)};
    }
    for (size_t p = 0; p < pointCount; ++p) {
        for (uint32_t i = starts[p]; i < starts[p + 1]; ++i) {
            const Edge& x = edges[i];
            if (adjacency[x.slot] != kNone) continue;
            for (uint32_t j = i + 1; j < starts[p + 1]; ++j) {
                const Edge& y = edges[j];
                // Each edge pairs once, so a third triangle on the same edge stays unpaired. A
                // triangle cannot become its own neighbour.
                if (y.high != x.high || adjacency[y.slot] != kNone || y.slot / 3 == x.slot / 3) continue;
                adjacency[x.slot] = y.slot / 3;
                adjacency[y.slot] = x.slot / 3;
                break;
            }
        }
    }
}

}  // namespace platform
