#include "d3dx9/mesh/MeshAdjacency.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

struct Edge {
    uint32_t low;
    uint32_t high;
    uint32_t slot;  // triangle * 3 + edge
};

}  // namespace

void ComputeAdjacency(const uint32_t* points, size_t triangleCount, DWORD* adjacency) {
    std::fill(adjacency, adjacency + triangleCount * 3, 0xFFFFFFFFu);
    std::vector<Edge> edges;
    edges.reserve(triangleCount * 3);
    for (size_t t = 0; t < triangleCount; ++t) {
        for (int e = 0; e < 3; ++e) {
            uint32_t a = points[t * 3 + e];
            uint32_t b = points[t * 3 + (e + 1) % 3];
            if (a == b) continue;
            edges.push_back({std::min(a, b), std::max(a, b), static_cast<uint32_t>(t * 3 + e)});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) {
        return x.low != y.low ? x.low < y.low : (x.high != y.high ? x.high < y.high : x.slot < y.slot);
    });
    for (size_t i = 0; i + 1 < edges.size();) {
        const Edge& x = edges[i];
        const Edge& y = edges[i + 1];
        if (x.low == y.low && x.high == y.high && x.slot / 3 != y.slot / 3) {
            adjacency[x.slot] = y.slot / 3;
            adjacency[y.slot] = x.slot / 3;
            i += 2;
        } else {
            ++i;
        }
    }
}

}  // namespace platform
