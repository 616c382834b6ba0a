// Small unlit draws, transformed on the CPU into world space and gathered into one stream, so
// that consecutive draws sharing their state reach OpenGL as one draw.
#pragma once

#include "d3d9/GlStreamBuffer.h"
#include "d3d9/Renderer.h"

#include <epoxy/gl.h>

#include <memory>

namespace platform {

class GlBatch {
public:
    static constexpr UINT kMaxDrawVertices = 16;  // larger draws go to OpenGL as they are
    static constexpr UINT kCapacity = 12288;      // vertices of one batch

    // True when the draw can join a batch: few vertices of triangles, no vertex blending, no
    // lighting, no specular, no texture transform, a world matrix that keeps w.
    static bool Accepts(const DeviceState& state, const DrawCall& draw);

    bool Init();
    void Release();

    bool Empty() const { return count_ == 0; }
    // Appends the draw's triangles transformed by the world matrix; false when it does not fit.
    bool Append(const DeviceState& state, const DrawCall& draw);
    // Draws the gathered triangles with the OpenGL state as it stands, and empties the batch.
    void Draw();

private:
    struct Vertex {
        float x, y, z;
        uint32_t diffuse;
        float u, v;
    };
    void Put(const DeviceState& state, const DrawCall& draw, UINT index, const D3DMATRIX& world);

    std::unique_ptr<Vertex[]> vertices_;
    UINT count_ = 0;
    GlStreamBuffer stream_;
    GLuint array_ = 0;
};

}  // namespace platform
