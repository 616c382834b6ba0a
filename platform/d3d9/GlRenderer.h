// Draws with OpenGL 3.3 core: D3D9's fixed-function pipeline in one shader program, into an
// off-screen back buffer that Present blits to the window.
#pragma once

#include "d3d9/GlBatch.h"
#include "d3d9/GlProgram.h"
#include "d3d9/GlStreamBuffer.h"
#include "d3d9/LargeDraws.h"
#include "d3d9/Renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <memory>

namespace platform {

class GlRenderer final : public Renderer {
public:
    // Null when no OpenGL 3.3 core context can be made on the window.
    static std::unique_ptr<Renderer> Create(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters);
    ~GlRenderer() override;

    void Clear(const DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color,
               float z) override;
    void Draw(DeviceState& state, const DrawCall& draw) override;
    void Flush() override;
    void Finish() override;
    HRESULT Present() override;
    void BufferWritten(DeviceResource& buffer, UINT begin, UINT end) override;
    void TextureWritten(Texture& texture, UINT level) override;
    void ResourceReleased(DeviceResource& resource) override;
    bool ReadBackBuffer(std::vector<uint32_t>& argb) override;

private:
    GlRenderer(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters);
    bool Init();
    void MakeCurrent();

    int BatchUnit(const DeviceState& state, uint32_t dirty);
    void UseProgram(const DeviceState& state, GLint mode, bool batched, uint32_t& dirty);
    void Apply(const DeviceState& state, const DrawCall& draw, uint32_t dirty, bool batched);
    void ApplyOutput(const DeviceState& state);
    void ApplyViewport(const DeviceState& state);
    void ApplyTransforms(const DeviceState& state, bool batched);
    void ApplyLighting(const DeviceState& state, const VertexLayout& layout);
    void ApplyStages(const DeviceState& state);
    void ApplyTexture(const DeviceState& state);
    void ApplySampler(const DeviceState& state);
    void ApplyVertexBlend(const DeviceState& state, const VertexLayout& layout);
    void BindVertices(const DeviceState& state, const DrawCall& draw);
    void DrawDirect(const DeviceState& state, const DrawCall& draw);
    // Counts the vertices or indices of a draw handed to OpenGL, flushing after every so many.
    void Handed(UINT elements);
    void UploadBuffer(DeviceResource& buffer, UINT begin, UINT end);
    void UploadTexture(Texture& texture, UINT firstLevel, UINT endLevel);
    void Pace();

    static constexpr UINT kLateUploadSize = 1024;  // vertex buffers up to this size reach OpenGL when drawn
    static constexpr UINT kFlushElements = 12000;

    SDL_Window* window_;
    SDL_GLContext context_ = nullptr;
    UINT width_;
    UINT height_;
    bool alphaBackBuffer_;
    bool depthBuffer_;
    UINT presentationInterval_;
    static constexpr int kDefaultRefreshRate = 60;
    static constexpr int kProbeFrames = 30;
    bool paced_ = false;
    uint64_t frameTicks_ = 0;  // 0: no display to pace to
    uint64_t nextFrame_ = 0;
    int probedFrames_ = 0;
    uint64_t lastPresent_ = 0;

    GLuint framebuffer_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint depthStencil_ = 0;
    GLuint sampler_ = 0;
    GlStreamBuffer palette_;  // the vertex blend's matrices, a copy for each change
    size_t paletteAlignment_ = 256;
    GlStreamBuffer stream_;  // vertices of DrawPrimitiveUP
    GLuint streamArray_ = 0;
    // By position mode, lighting and modulation: programs_[(mode * kLightingCount + lighting) * 2
    // + modulating]; then the two of batches (world mode, unlit), by modulation.
    static constexpr int kBatchPrograms = kModeCount * kLightingCount * 2;
    static constexpr int kProgramCount = kBatchPrograms + 2;
    GlProgram programs_[kProgramCount];
    GlProgram* program_ = &programs_[0];
    GlBatch batch_;
    LargeDraws large_;

    uint32_t forced_ = kDirtyAll;  // state the renderer itself disturbed
    DWORD lastFvf_ = 0xffffffff;
    bool worldIsView_ = false;  // the world-view uniform holds the view alone (batches)
    bool paletteStale_ = true;
    UINT handed_ = 0;  // vertices or indices drawn since the last flush
};

}  // namespace platform
