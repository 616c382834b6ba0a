// Small unlit draws, transformed on the CPU into world space and gathered into one stream, so
// that consecutive draws sharing their state reach OpenGL as one draw. The draws of a batch may
// differ in their texture: each texture takes a texture unit, which its vertices name.
#pragma once

#include "d3d9/GlProgram.h"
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
    // Textures the batch samples so far (0 for an untextured batch).
    int Textures() const { return unitCount_; }
    // The unit the last draw appended samples.
    int LastUnit() const { return lastUnit_; }
    // The unit that holds the texture, binding it to a free one; -1 when every unit holds another.
    int UnitOf(GLuint texture);
    // Appends the draw's triangles transformed by the world matrix, sampling the unit; false when
    // they do not fit.
    bool Append(const DeviceState& state, const DrawCall& draw, int unit);
    // Draws the gathered triangles with the OpenGL state as it stands, and empties the batch.
    void Draw();

private:
    struct Vertex {
        float x, y, z;
        uint32_t diffuse;
        float u, v;
        uint32_t unit;
    };
    void Put(const DeviceState& state, const DrawCall& draw, UINT index, const D3DMATRIX& world, uint32_t unit);

    std::unique_ptr<Vertex[]> vertices_;
    UINT count_ = 0;
    GLuint units_[kTextureUnits] = {};
    int unitCount_ = 0;
    int lastUnit_ = 0;
    GlStreamBuffer stream_;
    GLuint array_ = 0;
};

}  // namespace platform
