// Leaves out the parts of a large indexed triangle list that lie wholly outside the view, so
// that the driver does not transform them. The list is cut into chunks of triangles in index
// order, each with its box in model space; the boxes stay known until either buffer is locked
// again or released. What remains reaches OpenGL as runs of adjacent chunks in view.
#pragma once

#include "d3d9/DeviceBuffer.h"
#include "d3d9/Renderer.h"

#include <epoxy/gl.h>

#include <vector>

namespace platform {

class ChunkCulling {
public:
    static constexpr UINT kChunkTriangles = 256;

    // True for an indexed triangle list of at least two chunks whose positions, three floats at
    // the start of each vertex, are untransformed.
    static bool Accepts(const DrawCall& draw);

    // The runs of the draw in view of the clip space that worldViewProjection leads to, widened
    // by the margins (in normalized device units); Counts(), Offsets() and BaseVertices() hold
    // them until the next call. -1 while a buffer is locked: the draw goes whole.
    int Cull(const DrawCall& draw, const D3DMATRIX& worldViewProjection, float marginX, float marginY);
    const GLsizei* Counts() const { return counts_.data(); }
    const void* const* Offsets() const { return offsets_.data(); }
    const GLint* BaseVertices() const { return bases_.data(); }

    // Drops what is known of a buffer about to go.
    void Forget(const DeviceResource& buffer);

private:
    struct Box {
        float centre[3];
        float extent[3];
        bool bounded;  // false when a position is not finite: always drawn
    };
    struct Entry {
        const IndexBuffer* indices;
        const VertexBuffer* vertices;
        UINT startIndex, indexCount, stride, streamOffset;
        INT baseVertex;
        UINT indexGeneration, vertexGeneration;
        std::vector<Box> boxes;
    };
    // The entry of the draw with its boxes up to date; null when a buffer is locked.
    const Entry* Boxes(const DrawCall& draw);
    static void Measure(const DrawCall& draw, Entry& entry);

    std::vector<Entry> entries_;
    std::vector<GLsizei> counts_;
    std::vector<const void*> offsets_;
    std::vector<GLint> bases_;
};

}  // namespace platform
