// Large indexed triangle lists drawn from buffers. Each is cut into chunks of triangles in index
// order, each with its box in model space; chunks wholly outside the view are left out, so that
// the driver does not transform them. What remains reaches OpenGL in pieces of a few chunks from
// a copy of the draw's indices, each piece's counted from its own lowest vertex and drawn with
// its range declared: a software driver's vertex stage then takes a piece in one run instead of
// cutting the indices into many small ones. What is known of a draw stays until either buffer is
// locked again or released.
#pragma once

#include "d3d9/DeviceBuffer.h"
#include "d3d9/Renderer.h"

#include <epoxy/gl.h>

#include <vector>

namespace platform {

class LargeDraws {
public:
    static constexpr UINT kChunkTriangles = 256;
    // 3840 indices: within the 4096 vertices that llvmpipe's vertex stage runs at once.
    static constexpr UINT kPieceChunks = 5;

    struct Piece {
        GLsizei count;
        const void* offset;  // into Indices()
        GLint baseVertex;
        GLuint last;  // the largest index of the piece
    };

    // True for an indexed triangle list from buffers of more than one chunk.
    static bool Accepts(const DrawCall& draw);

    // The pieces of the draw, after Accepts; with a matrix, only those of chunks in view of the
    // clip space it leads to, widened by the margins (in normalized device units). Pieces(),
    // Indices() and IndexType() hold them until the next call. -1 while a buffer is locked: the
    // draw goes whole. The GL context must be current.
    int Prepare(const DrawCall& draw, const D3DMATRIX* worldViewProjection, float marginX, float marginY);
    const Piece* Pieces() const { return pieces_.data(); }
    GLuint Indices() const { return current_->name; }
    GLenum IndexType() const { return current_->type; }

    // Drops what is known of a buffer about to go; the GL context must be current.
    void Forget(const DeviceResource& buffer);
    void Release();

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
        UINT indexGeneration = 0, vertexGeneration = 0;
        bool measured = false;  // boxes known for vertexGeneration
        GLuint name = 0;        // the copied indices
        GLenum type = GL_UNSIGNED_SHORT;
        std::vector<UINT> lowest{};  // by piece: its lowest index in the draw's buffer
        std::vector<GLuint> last{};  // by chunk: its largest index, counted from its piece's lowest
        std::vector<Box> boxes{};    // by chunk
    };
    Entry* Find(const DrawCall& draw);
    static void CopyIndices(const DrawCall& draw, Entry& entry);
    static void Measure(const DrawCall& draw, Entry& entry);
    static bool InView(const Box& box, const float (&planes)[6][4]);

    std::vector<Entry> entries_;
    const Entry* current_ = nullptr;
    std::vector<Piece> pieces_;
};

}  // namespace platform
