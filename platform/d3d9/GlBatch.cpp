/*
 * Gathers small draws as separate world-space triangles in a CPU array and sends them with one
 * glDrawArrays. A draw that passes Accepts gets a texture unit from UnitOf and is expanded by
 * Append through Put; Draw then copies the array into the stream buffer, draws it and starts an
 * empty batch. Init has to succeed before the first Append. The caller sets program and state, and
 * must call Draw before changing them.
 */
#include "d3d9/GlBatch.h"

#include "d3d9/GlProgram.h"
#include "d3d9/Matrix.h"

#include <cstddef>
#include <cstring>
#include <new>

namespace platform {

// Put copies just position, diffuse and one pair of coordinates and computes no w, so draws
// needing more are turned away. A coordinate index beyond texCount passes, since Put then writes
// zeros.
bool GlBatch::Accepts(const DeviceState& state, const DrawCall& draw) {
    const VertexLayout& layout = *draw.layout;
    const DWORD* stage = state.stageStates[0];
    const DWORD texIndex = stage[D3DTSS_TEXCOORDINDEX] & 0xffff;
    return draw.indexCount == 0 && draw.vertexCount <= kMaxDrawVertices &&
           (draw.type == D3DPT_TRIANGLELIST || draw.type == D3DPT_TRIANGLESTRIP || draw.type == D3DPT_TRIANGLEFAN) &&
           !layout.transformed && layout.weights == 0 && layout.indices < 0 &&
           state.renderStates[D3DRS_VERTEXBLEND] == D3DVBF_DISABLE && !state.renderStates[D3DRS_LIGHTING] &&
           !state.renderStates[D3DRS_SPECULARENABLE] && stage[D3DTSS_TEXTURETRANSFORMFLAGS] == D3DTTFF_DISABLE &&
           (texIndex >= layout.texCount || layout.texSizes[texIndex] >= 2) && IsAffine(state.world[0]);
}

bool GlBatch::Init() {
    vertices_.reset(new (std::nothrow) Vertex[kCapacity]);
    // Room for sixteen full batches: 16 * 12288 vertices of 28 bytes are 5,505,024 bytes.
    if (!vertices_ || !stream_.Init(16 * kCapacity * sizeof(Vertex), GlStreamBuffer::PersistentAvailable()))
        return false;
    glGenVertexArrays(1, &array_);
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, stream_.Name());
    glEnableVertexAttribArray(kAttributePosition);
    glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(kAttributeDiffuse);
    // GL_BGRA reads the bytes of a D3DCOLOR in their little-endian order, and OpenGL allows it
    // only with normalization on.
    glVertexAttribPointer(kAttributeDiffuse, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, diffuse)));
    glEnableVertexAttribArray(kAttributeTexCoord);
    glVertexAttribPointer(kAttributeTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(kAttributeUnit);
    // One byte of the 32-bit unit is enough for units 0 to 3; unnormalized, 3 arrives in the
    // shader as 3.0.
    glVertexAttribPointer(kAttributeUnit, 1, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, unit)));
    glBindVertexArray(0);
    return true;
}

void GlBatch::Release() {
    if (array_) glDeleteVertexArrays(1, &array_);
    stream_.Release();
    array_ = 0;
}

// A texture already in the batch keeps its unit. Unit 0 is made active again because the renderer
// binds its textures without choosing a unit.
int GlBatch::UnitOf(GLuint texture) {
    for (int unit = 0; unit < unitCount_; ++unit)
        if (units_[unit] == texture) return unit;
    if (unitCount_ == kTextureUnits) return -1;
    const int unit = unitCount_++;
    units_[unit] = texture;
    glActiveTexture(GL_TEXTURE0 + GLenum(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
    return unit;
}

void GlBatch::Put(const DeviceState& state, const DrawCall& draw, UINT index, const D3DMATRIX& w, uint32_t unit) {
    const VertexLayout& layout = *draw.layout;
    const unsigned char* source = draw.vertices + size_t(draw.firstVertex + INT(index)) * draw.stride;
    float p[3];
    std::memcpy(p, source, sizeof p);
    Vertex& out = vertices_[count_++];
    // Row vector times matrix with w taken as 1, so the fourth row adds the translation.
    out.x = p[0] * w._11 + p[1] * w._21 + p[2] * w._31 + w._41;
    out.y = p[0] * w._12 + p[1] * w._22 + p[2] * w._32 + w._42;
    out.z = p[0] * w._13 + p[1] * w._23 + p[2] * w._33 + w._43;
    out.diffuse = 0xffffffff;
    if (layout.diffuse >= 0) std::memcpy(&out.diffuse, source + layout.diffuse, 4);
    out.u = out.v = 0.0f;
    const DWORD texIndex = state.stageStates[0][D3DTSS_TEXCOORDINDEX] & 0xffff;
    // Eight bytes fill u and the v behind it; Accepts has checked that the set holds two floats.
    if (texIndex < layout.texCount) std::memcpy(&out.u, source + layout.texCoords[texIndex], 8);
    out.unit = unit;
}

bool GlBatch::Append(const DeviceState& state, const DrawCall& draw, int unit) {
    const UINT triangles = draw.primitiveCount;
    // Tested before anything is written, so a refusal leaves the batch whole. At 12285 vertices
    // one triangle still fits, two do not.
    if (count_ + triangles * 3 > kCapacity) return false;
    const D3DMATRIX& world = state.world[0];
    // Strips and fans become lists, since one strip could not run across unrelated draws. Fan
    // triangle 2 is 0, 3, 4.
    for (UINT t = 0; t < triangles; ++t) {
        UINT a, b, c;
        if (draw.type == D3DPT_TRIANGLELIST) {
            a = 3 * t, b = 3 * t + 1, c = 3 * t + 2;
        } else if (draw.type == D3DPT_TRIANGLEFAN) {
            a = 0, b = t + 1, c = t + 2;
        } else if (t % 2 == 0) {
            a = t, b = t + 1, c = t + 2;
        } else {
            a = t + 1, b = t, c = t + 2;  // odd strip triangles keep the winding
        }
        Put(state, draw, a, world, uint32_t(unit));
        Put(state, draw, b, world, uint32_t(unit));
        Put(state, draw, c, world, uint32_t(unit));
    }
    lastUnit_ = unit;
    return true;
}

void GlBatch::Draw() {
    if (count_ == 0) return;
    // Aligned to the vertex size, so the division is exact: byte 2800 is vertex 100.
    const size_t offset = stream_.Write(vertices_.get(), count_ * sizeof(Vertex), sizeof(Vertex));
    glBindVertexArray(array_);
    glDrawArrays(GL_TRIANGLES, GLint(offset / sizeof(Vertex)), GLsizei(count_));
    count_ = 0;
    // The next batch hands out units from 0 again.
    unitCount_ = 0;
    lastUnit_ = 0;
}

}  // namespace platform
