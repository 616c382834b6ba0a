/*
 * Turns one large indexed draw into a short list of pieces and keeps the costly results per draw
 * in entries_. Prepare finds or makes the entry, copies the indices again if the index buffer's
 * generation has moved on, measures the chunk boxes if culling needs them, then joins neighbouring
 * visible chunks into pieces. current_ points at the entry last prepared, so Indices and IndexType
 * need a Prepare that did not return -1 before them, with no Forget or Release in between.
 */
#include "d3d9/LargeDraws.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr UINT kChunkIndices = 3 * LargeDraws::kChunkTriangles;
constexpr UINT kPieceIndices = LargeDraws::kPieceChunks * kChunkIndices;

}  // namespace

bool LargeDraws::Accepts(const DrawCall& draw) {
    return draw.type == D3DPT_TRIANGLELIST && draw.indexBuffer && draw.vertexBuffer && draw.indexCount > kChunkIndices;
}

// Entries are matched by buffer address, so they have to go before another buffer can take the
// same address. The last entry fills the gap and i stays put, so that the moved entry is checked
// too.
void LargeDraws::Forget(const DeviceResource& buffer) {
    for (size_t i = 0; i < entries_.size();) {
        if (entries_[i].indices == &buffer || entries_[i].vertices == &buffer) {
            glDeleteBuffers(1, &entries_[i].name);
            entries_[i] = std::move(entries_.back());
            entries_.pop_back();
        } else {
            ++i;
        }
    }
    current_ = nullptr;
}

void LargeDraws::Release() {
    for (Entry& entry : entries_) glDeleteBuffers(1, &entry.name);
    entries_.clear();
    current_ = nullptr;
}

// Rebases each piece on its lowest index: indices 70000 to 70500 are stored as 0 to 500 and the
// piece's base vertex adds the 70000 back. 2000 indices make three chunks, the last one short, and
// one piece.
void LargeDraws::CopyIndices(const DrawCall& draw, Entry& entry) {
    std::vector<uint32_t> copy(draw.indexCount);
    for (UINT i = 0; i < draw.indexCount; ++i) copy[i] = draw.indexBuffer->Index(size_t(draw.startIndex) + i);
    const size_t chunks = (draw.indexCount + kChunkIndices - 1) / kChunkIndices;
    entry.lowest.assign((chunks + kPieceChunks - 1) / kPieceChunks, 0);
    entry.last.assign(chunks, 0);
    for (size_t p = 0; p < entry.lowest.size(); ++p) {
        const UINT first = UINT(p) * kPieceIndices, end = std::min(draw.indexCount, first + kPieceIndices);
        const uint32_t low = *std::min_element(copy.begin() + first, copy.begin() + end);
        entry.lowest[p] = low;
        for (UINT i = first; i < end; ++i) {
            copy[i] -= low;
            GLuint& last = entry.last[i / kChunkIndices];
            last = std::max(last, copy[i]);
        }
    }
    // One index over 65535 after rebasing widens the whole copy, since a draw has a single index
    // type.
    entry.type =
        *std::max_element(entry.last.begin(), entry.last.end()) <= 0xffff ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    if (!entry.name) glGenBuffers(1, &entry.name);
    glBindBuffer(GL_COPY_WRITE_BUFFER, entry.name);
    if (entry.type == GL_UNSIGNED_SHORT) {
        const std::vector<uint16_t> narrow(copy.begin(), copy.end());
        glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(narrow.size() * sizeof(uint16_t)), narrow.data(), GL_STATIC_DRAW);
    } else {
        glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(copy.size() * sizeof(uint32_t)), copy.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    entry.indexGeneration = draw.indexBuffer->Storage().Generation();
    // The boxes were built from the old indices, so they are void even if the vertices have not
    // changed.
    entry.measured = false;
}

void LargeDraws::Measure(const DrawCall& draw, Entry& entry) {
    // The device has made sure that every index names a vertex of the stream.
    const unsigned char* vertices = draw.vertexBuffer->Storage().Bytes() + draw.streamOffset;
    entry.boxes.resize(entry.last.size());
    for (size_t c = 0; c < entry.boxes.size(); ++c) {
        Box& box = entry.boxes[c];
        float low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
        box.bounded = true;
        const UINT end = std::min<UINT>(draw.indexCount, UINT(c + 1) * kChunkIndices);
        for (UINT i = UINT(c) * kChunkIndices; i < end; ++i) {
            const int64_t vertex = int64_t(draw.indexBuffer->Index(size_t(draw.startIndex) + i)) + draw.firstVertex;
            float p[3];
            std::memcpy(p, vertices + vertex * draw.stride, sizeof p);
            // A NaN or an infinity in any coordinate carries through the sum. Finite values whose
            // sum overflows are caught as well, which only means that the chunk is drawn without a
            // test.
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
    entry.vertexGeneration = draw.vertexBuffer->Storage().Generation();
    entry.measured = true;
}

// The pointer lasts until entries_ next grows or shrinks; Prepare therefore sets current_ anew
// after each call. A new entry has its indices copied at once but its boxes still unmeasured.
LargeDraws::Entry* LargeDraws::Find(const DrawCall& draw) {
    for (Entry& e : entries_)
        if (e.indices == draw.indexBuffer && e.vertices == draw.vertexBuffer && e.startIndex == draw.startIndex &&
            e.indexCount == draw.indexCount && e.stride == draw.stride && e.streamOffset == draw.streamOffset &&
            e.baseVertex == draw.firstVertex)
            return &e;
    entries_.push_back({draw.indexBuffer, draw.vertexBuffer, draw.startIndex, draw.indexCount, draw.stride,
                        draw.streamOffset, draw.firstVertex});
    CopyIndices(draw, entries_.back());
    return &entries_.back();
}

// Tests the box corner farthest along each plane's normal; if even that is negative, the whole box
// is outside. For plane (1, 0, 0, 1), centre x -4 and extent 2 give -3 + 2 = -1, so it is left
// out; extent 3 gives 0 and it stays. A box outside the view but not wholly beyond one plane is
// kept. An unbounded box skips the loop, as its centre and extent are not set.
bool LargeDraws::InView(const Box& box, const float (&planes)[6][4]) {
    for (int p = 0; p < 6 && box.bounded; ++p) {
        const float* n = planes[p];
        const float centre = n[0] * box.centre[0] + n[1] * box.centre[1] + n[2] * box.centre[2] + n[3];
        const float reach =
            std::fabs(n[0]) * box.extent[0] + std::fabs(n[1]) * box.extent[1] + std::fabs(n[2]) * box.extent[2];
        if (centre + reach < 0.0f) return false;
    }
    return true;
}

int LargeDraws::Prepare(const DrawCall& draw, const D3DMATRIX* m, float marginX, float marginY) {
    const BufferStorage& indexStorage = draw.indexBuffer->Storage();
    const BufferStorage& vertexStorage = draw.vertexBuffer->Storage();
    if (indexStorage.Locked() || vertexStorage.Locked()) return -1;
    Entry* entry = Find(draw);
    if (entry->indexGeneration != indexStorage.Generation()) CopyIndices(draw, *entry);
    // Positions, three floats at the start of each vertex, in model space.
    const bool culled = m && (draw.fvf & D3DFVF_POSITION_MASK) != 0 && !draw.layout->transformed && draw.stride >= 12;
    // Measuring waits until a draw can be culled, and comes after CopyIndices, which sets the
    // number of chunks and clears measured.
    if (culled && (!entry->measured || entry->vertexGeneration != vertexStorage.Generation())) Measure(draw, *entry);
    current_ = entry;
    // One slot per chunk is the most that can be needed, as a chunk opens at most one piece.
    pieces_.resize(entry->last.size());

    // The clip volume's planes in model space, inside where positive: x and y within w widened
    // by the margins, z within 0 and w (and a hair beyond, for rounding).
    float planes[6][4];
    if (culled) {
        const float wx = 1.0f + marginX, wy = 1.0f + marginY, wz = 1e-4f;
        // With row vectors, clip x is the dot product of the position and the matrix's first
        // column, so each plane is a sum of columns. A marginX of 0.25 makes wx 1.25: a point at x
        // = -1.2, w = 1 gives 0.05 in plane 0 and counts as inside.
        for (int k = 0; k < 4; ++k) {
            const float x = m->m[k][0], y = m->m[k][1], z = m->m[k][2], w = m->m[k][3];
            planes[0][k] = wx * w + x;
            planes[1][k] = wx * w - x;
            planes[2][k] = wy * w + y;
            planes[3][k] = wy * w - y;
            planes[4][k] = z + wz * w;
            planes[5][k] = (1.0f + wz) * w - z;
        }
    }
    const UINT indexSize = entry->type == GL_UNSIGNED_SHORT ? 2 : 4;
    int count = 0;
    bool open = false;
    for (size_t c = 0; c < entry->last.size(); ++c) {
        if (culled && !InView(entry->boxes[c], planes)) {
            open = false;
            continue;
        }
        const UINT first = UINT(c) * kChunkIndices;
        const GLsizei indices = GLsizei(std::min(draw.indexCount - first, kChunkIndices));
        // Chunks join only if the one before was kept and both share a lowest index, that is, the
        // same group of kPieceChunks. Of seven chunks with chunk 2 out of view, 0-1, 3-4 and 5-6
        // become three pieces.
        if (open && c % kPieceChunks != 0) {
            Piece& piece = pieces_[count - 1];
            piece.count += indices;
            piece.last = std::max(piece.last, entry->last[c]);
        } else {
            pieces_[count++] = {indices, reinterpret_cast<const void*>(uintptr_t(first) * indexSize),
                                GLint(draw.firstVertex + int64_t(entry->lowest[c / kPieceChunks])), entry->last[c]};
            open = true;
        }
    }
    return count;
}

}  // namespace platform
