/*
 * Tests the bounding boxes of an indexed triangle list's chunks against the clip volume and
 * gathers the surviving chunks into arrays of counts, offsets and base vertices. Cull asks Boxes
 * for the measured entry, which Measure fills on first use and again when a buffer's generation
 * has moved. Entries hold plain buffer pointers, so Forget has to run before a buffer goes, or a
 * new buffer at the same address could match an old entry.
 */
#include "d3d9/ChunkCulling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

// The minimum is 2 * 3 * 256 = 1536 indices; with a single chunk there would be nothing to leave
// out but the whole draw. A stride of 12 holds the three position floats that Measure reads.
bool ChunkCulling::Accepts(const DrawCall& draw) {
    return draw.type == D3DPT_TRIANGLELIST && draw.indexBuffer && draw.vertexBuffer &&
           draw.indexCount >= 2 * 3 * kChunkTriangles && !draw.layout->transformed &&
           (draw.fvf & D3DFVF_POSITION_MASK) != 0 && draw.stride >= 12;
}

void ChunkCulling::Forget(const DeviceResource& buffer) {
    for (size_t i = 0; i < entries_.size();) {
        if (entries_[i].indices == &buffer || entries_[i].vertices == &buffer) {
            // The last entry fills the gap, so i stays put and the moved entry is checked next.
            entries_[i] = std::move(entries_.back());
            entries_.pop_back();
        } else {
            ++i;
        }
    }
}

void ChunkCulling::Measure(const DrawCall& draw, Entry& entry) {
    // The device has made sure that every index names a vertex of the stream.
    const unsigned char* vertices = draw.vertexBuffer->Storage().Bytes() + draw.streamOffset;
    const UINT chunkIndices = 3 * kChunkTriangles;
    // Rounds up: 6000 indices make (6000 + 767) / 768 = 8 chunks, the last holding 624.
    entry.boxes.resize((draw.indexCount + chunkIndices - 1) / chunkIndices);
    for (size_t c = 0; c < entry.boxes.size(); ++c) {
        Box& box = entry.boxes[c];
        float low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
        box.bounded = true;
        const UINT end = std::min<UINT>(draw.indexCount, UINT(c + 1) * chunkIndices);
        for (UINT i = UINT(c) * chunkIndices; i < end; ++i) {
            // Signed 64-bit, since the base may be negative: index 5 with base -3 reads vertex 2.
            const int64_t vertex = int64_t(draw.indexBuffer->Index(size_t(draw.startIndex) + i)) + draw.firstVertex;
            float p[3];
            std::memcpy(p, vertices + vertex * draw.stride, sizeof p);
            // One NaN or infinity spoils the sum; finite values whose sum overflows merely keep
            // the chunk drawn.
            if (!std::isfinite(p[0] + p[1] + p[2])) {
                box.bounded = false;
                break;
            }
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], p[k]);
                high[k] = std::max(high[k], p[k]);
            }
        }
        for (int k = 0; k < 3 && box.bounded; ++k) {
            box.centre[k] = 0.5f * (low[k] + high[k]);
            box.extent[k] = 0.5f * (high[k] - low[k]);
        }
    }
    entry.indexGeneration = draw.indexBuffer->Storage().Generation();
    entry.vertexGeneration = draw.vertexBuffer->Storage().Generation();
}

const ChunkCulling::Entry* ChunkCulling::Boxes(const DrawCall& draw) {
    const BufferStorage& indexStorage = draw.indexBuffer->Storage();
    const BufferStorage& vertexStorage = draw.vertexBuffer->Storage();
    if (indexStorage.Locked() || vertexStorage.Locked()) return nullptr;
    Entry* entry = nullptr;
    for (Entry& e : entries_)
        if (e.indices == draw.indexBuffer && e.vertices == draw.vertexBuffer && e.startIndex == draw.startIndex &&
            e.indexCount == draw.indexCount && e.stride == draw.stride && e.streamOffset == draw.streamOffset &&
            e.baseVertex == draw.firstVertex) {
            entry = &e;
            break;
        }
    if (!entry) {
        entries_.push_back({draw.indexBuffer,
                            draw.vertexBuffer,
                            draw.startIndex,
                            draw.indexCount,
                            draw.stride,
                            draw.streamOffset,
                            draw.firstVertex,
                            0,
                            0,
                            {}});
        entry = &entries_.back();
        Measure(draw, *entry);
    } else if (entry->indexGeneration != indexStorage.Generation() ||
               entry->vertexGeneration != vertexStorage.Generation()) {
        Measure(draw, *entry);
    }
    // Enough for the worst case of one run per chunk; the arrays only grow.
    if (counts_.size() < entry->boxes.size()) {
        counts_.resize(entry->boxes.size());
        offsets_.resize(entry->boxes.size());
        bases_.resize(entry->boxes.size());
    }
    return entry;
}

int ChunkCulling::Cull(const DrawCall& draw, const D3DMATRIX& m, float marginX, float marginY) {
    const Entry* entry = Boxes(draw);
    if (!entry) return -1;
    // The clip volume's planes in model space, inside where positive: x and y within w widened
    // by the margins, z within 0 and w (and a hair beyond, for rounding).
    const float wx = 1.0f + marginX, wy = 1.0f + marginY, wz = 1e-4f;
    float planes[6][4];
    // Vertices are row vectors, so column j of m gives clip coordinate j, and planes[0] >= 0 means
    // x >= -wx * w.
    for (int k = 0; k < 4; ++k) {
        const float x = m.m[k][0], y = m.m[k][1], z = m.m[k][2], w = m.m[k][3];
        planes[0][k] = wx * w + x;
        planes[1][k] = wx * w - x;
        planes[2][k] = wy * w + y;
        planes[3][k] = wy * w - y;
        planes[4][k] = z + wz * w;
        planes[5][k] = (1.0f + wz) * w - z;
    }
    const UINT chunkIndices = 3 * kChunkTriangles;
    const UINT indexSize = draw.indexBuffer->IndexSize();
    int runs = 0;
    bool open = false;
    for (size_t c = 0; c < entry->boxes.size(); ++c) {
        const Box& box = entry->boxes[c];
        bool inside = true;
        for (int p = 0; p < 6 && box.bounded && inside; ++p) {
            const float* n = planes[p];
            const float centre = n[0] * box.centre[0] + n[1] * box.centre[1] + n[2] * box.centre[2] + n[3];
            const float reach =
                std::fabs(n[0]) * box.extent[0] + std::fabs(n[1]) * box.extent[1] + std::fabs(n[2]) * box.extent[2];
            // centre + reach is the plane's largest value over the box: plane (1, 0, 0, 5) with
            // centre x -8 and extent 2 gives -3 + 2 = -1, wholly outside; extent 4 gives 1 and
            // stays.
            inside = centre + reach >= 0.0f;
        }
        if (!inside) {
            open = false;
            continue;
        }
        const UINT first = UINT(c) * chunkIndices;
        const GLsizei count = GLsizei(std::min(draw.indexCount - first, chunkIndices));
        // With full chunks 0, 1 and 3 in view, startIndex 0 and 16-bit indices, the runs are 1536
        // indices at byte 0 and 768 at byte 4608.
        if (open) {
            counts_[runs - 1] += count;
        } else {
            counts_[runs] = count;
            offsets_[runs] = reinterpret_cast<const void*>(uintptr_t(draw.startIndex + first) * indexSize);
            bases_[runs] = draw.firstVertex;
            ++runs;
            open = true;
        }
    }
    return runs;
}

}  // namespace platform
