/*
 * Draws Direct3D 9 state and geometry through OpenGL into a framebuffer whose rows run downwards,
 * which Present copies to the window the right way up. Draw collects the dirty bits, then either
 * adds to the batch or draws the pending batch, sends the changed state with Apply and issues the
 * call itself. Anything that would alter what a pending batch shows or samples has to draw it
 * first. forced_ holds the dirty bits for OpenGL state the renderer disturbed itself. Resources
 * carry their own OpenGL names, made at the first upload.
 */
#include "d3d9/GlRenderer.h"

#include "d3d9/DeviceBuffer.h"
#include "d3d9/GlEnums.h"
#include "d3d9/Matrix.h"
#include "d3d9/Texture.h"

#include <cmath>
#include <cstring>
#include <new>

namespace platform {

namespace {

// A D3DCOLOR holds alpha in its top byte, then red, green and blue: 0x80ff0000 becomes (1, 0, 0,
// 0.502).
void SetColor(GLint location, D3DCOLOR color) {
    glUniform4f(location, ((color >> 16) & 0xff) / 255.0f, ((color >> 8) & 0xff) / 255.0f, (color & 0xff) / 255.0f,
                (color >> 24) / 255.0f);
}

void SetColor(GLint location, const D3DCOLORVALUE& color) { glUniform4f(location, color.r, color.g, color.b, color.a); }

// Float states travel as bit patterns in a DWORD: 0x3f800000 is 1.0, where a numeric cast would
// give 1065353216.
float AsFloat(DWORD bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Matrices the vertex blend takes (1 to 4), or 0 when the world matrix alone applies.
int BlendCount(const DeviceState& state, const VertexLayout& layout) {
    // Transformed vertices are in pixels already, so no matrix applies.
    if (layout.transformed) return 0;
    const DWORD blend = state.renderStates[D3DRS_VERTEXBLEND];
    int count;
    if (blend == D3DVBF_0WEIGHTS)
        count = 1;
    else if (blend >= D3DVBF_1WEIGHTS && blend <= D3DVBF_3WEIGHTS)
        count = int(blend) + 1;
    else
        return 0;
    // The last weight is implied, so n stored weights serve n + 1 matrices. D3DVBF_3WEIGHTS asks
    // for 4, but a vertex with one weight gets 2.
    if (count > int(layout.weights) + 1) count = int(layout.weights) + 1;
    const bool indexed = state.renderStates[D3DRS_INDEXEDVERTEXBLENDENABLE] && layout.indices >= 0;
    // One matrix without an index is world matrix 0 at full weight, which the plain world mode
    // does more cheaply.
    return count == 1 && !indexed ? 0 : count;
}

// glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at this moment, so the vertex
// array and the buffer must be bound before. The offset counts bytes from that buffer's start.
void PointAttribute(GLuint attribute, GLint size, GLenum type, GLboolean normalized, UINT stride, uintptr_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, type, normalized, GLsizei(stride), reinterpret_cast<const void*>(offset));
}

// Points every attribute at its element of the vertex, or leaves it at its constant.
void PointAttributes(const VertexLayout& l, DWORD fvf, UINT stride, uintptr_t offset, DWORD texIndex) {
    // The arrays have to be switched off as well as on, since a vertex array keeps what an earlier
    // format enabled.
    const DWORD position = fvf & D3DFVF_POSITION_MASK;
    // With three floats OpenGL supplies 1 for w; transformed vertices need their own fourth value.
    PointAttribute(kAttributePosition, position == D3DFVF_XYZRHW || position == D3DFVF_XYZW ? 4 : 3, GL_FLOAT, GL_FALSE,
                   stride, offset);
    // The weights follow x, y and z, hence byte 12. An attribute takes no more than four
    // components.
    if (l.weights > 0)
        PointAttribute(kAttributeWeights, l.weights > 4 ? 4 : GLint(l.weights), GL_FLOAT, GL_FALSE, stride,
                       offset + 12);
    else
        glDisableVertexAttribArray(kAttributeWeights);
    if (l.indices >= 0)
        PointAttribute(kAttributeIndices, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, offset + l.indices);
    else
        glDisableVertexAttribArray(kAttributeIndices);
    if (l.normal >= 0)
        PointAttribute(kAttributeNormal, 3, GL_FLOAT, GL_FALSE, stride, offset + l.normal);
    else
        glDisableVertexAttribArray(kAttributeNormal);
    if (l.diffuse >= 0)
        PointAttribute(kAttributeDiffuse, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset + l.diffuse);
    else
        glDisableVertexAttribArray(kAttributeDiffuse);
    if (l.specular >= 0)
        PointAttribute(kAttributeSpecular, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset + l.specular);
    else
        glDisableVertexAttribArray(kAttributeSpecular);
    // A one-float coordinate set leaves the second coordinate at 0.
    if (texIndex < l.texCount)
        PointAttribute(kAttributeTexCoord, l.texSizes[texIndex] >= 2 ? 2 : 1, GL_FLOAT, GL_FALSE, stride,
                       offset + l.texCoords[texIndex]);
    else
        glDisableVertexAttribArray(kAttributeTexCoord);
}

// Takes buffers only: whatever is not a vertex buffer is cast to an index buffer, so a texture
// must not come here.
const BufferStorage& StorageOf(DeviceResource& buffer) {
    if (buffer.Kind() == D3DRTYPE_VERTEXBUFFER) return static_cast<VertexBuffer&>(buffer).Storage();
    return static_cast<IndexBuffer&>(buffer).Storage();
}

}  // namespace

// When Init fails half-way, dropping the pointer runs the destructor, which releases what was made
// by then.
std::unique_ptr<Renderer> GlRenderer::Create(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters) {
    std::unique_ptr<GlRenderer> renderer(new (std::nothrow) GlRenderer(window, parameters));
    if (!renderer || !renderer->Init()) return nullptr;
    return renderer;
}

// Copies parameters only; the steps that can fail are in Init, which can report it.
GlRenderer::GlRenderer(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters)
    : window_(window),
      width_(parameters.BackBufferWidth),
      height_(parameters.BackBufferHeight),
      alphaBackBuffer_(parameters.BackBufferFormat == D3DFMT_A8R8G8B8),
      depthBuffer_(parameters.EnableAutoDepthStencil != FALSE),
      presentationInterval_(parameters.PresentationInterval) {}

// The names belong to this context, so it is made current first and deleted last. OpenGL ignores
// names of 0, which covers a partly finished Init.
GlRenderer::~GlRenderer() {
    if (context_) {
        MakeCurrent();
        batch_.Release();
        large_.Release();
        for (GlProgram& program : programs_) program.Release();
        glDeleteVertexArrays(1, &streamArray_);
        stream_.Release();
        palette_.Release();
        glDeleteSamplers(1, &sampler_);
        const GLuint renderbuffers[] = {colorBuffer_, depthStencil_};
        glDeleteRenderbuffers(2, renderbuffers);
        glDeleteFramebuffers(1, &framebuffer_);
        SDL_GL_DeleteContext(context_);
    }
}

bool GlRenderer::Init() {
    // Read when the context is created, so they come first. The shaders ask for 330 core, which
    // needs this version.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return false;

    // The default interval waits for the vertical retrace; where the swap does not wait, Present
    // paces itself to the display. Off screen there is no display to wait for.
    if (presentationInterval_ == D3DPRESENT_INTERVAL_IMMEDIATE) {
        SDL_GL_SetSwapInterval(0);
    } else if (std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) {
        SDL_DisplayMode mode;
        const bool known =
            SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0;
        // Counter ticks in one refresh: at 1,000,000,000 ticks a second and 60 Hz, 16,666,666.
        frameTicks_ = SDL_GetPerformanceFrequency() / uint64_t(known ? mode.refresh_rate : kDefaultRefreshRate);
        // A refused interval means pacing by the clock from the first frame. An accepted one is
        // still tested by Pace.
        paced_ = SDL_GL_SetSwapInterval(1) != 0;
    }

    // The reverse of the index in UseProgram, and both must change together: 9 is mode 9 / 6 = 1,
    // lighting 4 % 3 = 1, modulating 1. From kBatchPrograms on, only the lowest bit varies.
    for (int i = 0; i < kProgramCount; ++i) {
        const bool batched = i >= kBatchPrograms;
        const GLint mode = batched ? kModeWorld : GLint(i / (2 * kLightingCount));
        const GLint lighting = batched ? kUnlit : GLint(i / 2 % kLightingCount);
        if (!programs_[i].Build(i & 1, mode, lighting, batched)) return false;
    }
    // Build left the last program in use; this makes OpenGL agree with program_, which UseProgram
    // relies on when it skips a switch.
    glUseProgram(program_->program);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    // Without stored alpha, blending reads the destination alpha as 1.
    glRenderbufferStorage(GL_RENDERBUFFER, alphaBackBuffer_ ? GL_RGBA8 : GL_RGB8, GLsizei(width_), GLsizei(height_));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    if (depthBuffer_) {
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, GLsizei(width_), GLsizei(height_));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    // New renderbuffers have undefined contents, so the first frame starts from black and the
    // farthest depth.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glGenSamplers(1, &sampler_);
    // One sampler object serves all the units, so the textures of a batch are filtered alike. It
    // overrides the filter and wrap settings of the textures.
    for (GLuint unit = 0; unit < kTextureUnits; ++unit) glBindSampler(unit, sampler_);
    GLint alignment = 0;
    // A uniform buffer range may start only at multiples of this, so each palette copy is placed
    // accordingly.
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    if (alignment > 0) paletteAlignment_ = size_t(alignment);
    glGenVertexArrays(1, &streamArray_);
    const bool persistent = GlStreamBuffer::PersistentAvailable();
    // A palette of 256 matrices is 16,384 bytes, so the palette stream has room for about 64
    // copies.
    if (!stream_.Init(1 << 20, persistent) || !palette_.Init(1 << 20, persistent) || !batch_.Init()) return false;

    // What a vertex without the element reads.
    glVertexAttrib4f(kAttributeWeights, 0.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(kAttributeIndices, 0.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(kAttributeNormal, 0.0f, 0.0f, 0.0f, 0.0f);
    // White, so an unlit vertex without a colour shows its texture unchanged. These constants
    // belong to the context and not to a vertex array, so setting them once is enough.
    glVertexAttrib4f(kAttributeDiffuse, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(kAttributeSpecular, 0.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(kAttributeTexCoord, 0.0f, 0.0f, 0.0f, 1.0f);
    glVertexAttrib4f(kAttributeUnit, 0.0f, 0.0f, 0.0f, 1.0f);
    // Texture rows are read without padding: a 5-pixel A8 row is 5 bytes, where the default
    // alignment would step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glActiveTexture(GL_TEXTURE0);
    // OpenGL keeps errors until asked, so a failure in the calls above ends up here.
    return glGetError() == GL_NO_ERROR;
}

void GlRenderer::MakeCurrent() {
    // The SDL window outlives DestroyWindow (it is only hidden), so the context stays usable.
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void GlRenderer::Clear(const DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color,
                       float z) {
    MakeCurrent();
    // Draws gathered before the clear must land before it.
    batch_.Draw();
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        mask |= GL_COLOR_BUFFER_BIT;
        // glClear obeys the write masks, so they are opened here whatever the render states say.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(((color >> 16) & 0xff) / 255.0f, ((color >> 8) & 0xff) / 255.0f, (color & 0xff) / 255.0f,
                     (color >> 24) / 255.0f);
    }
    if ((flags & D3DCLEAR_ZBUFFER) && depthBuffer_) {
        mask |= GL_DEPTH_BUFFER_BIT;
        glDepthMask(GL_TRUE);
        glClearDepth(z);
    }
    // Clear covers the viewport, or the parts of the rectangles inside it.
    const D3DVIEWPORT9& v = state.viewport;
    const LONG left = LONG(v.X), top = LONG(v.Y), right = LONG(v.X + v.Width), bottom = LONG(v.Y + v.Height);
    // glClear ignores the viewport but obeys the scissor, which therefore does the limiting.
    glEnable(GL_SCISSOR_TEST);
    // Without rectangles one pass clears the whole viewport.
    const DWORD areas = count ? count : 1;
    for (DWORD i = 0; i < areas; ++i) {
        LONG x1 = left, y1 = top, x2 = right, y2 = bottom;
        if (count) {
            // The overlap of rectangle and viewport: 600 to 700 in a viewport 640 wide leaves 600
            // to 640.
            x1 = rects[i].x1 > x1 ? rects[i].x1 : x1;
            y1 = rects[i].y1 > y1 ? rects[i].y1 : y1;
            x2 = rects[i].x2 < x2 ? rects[i].x2 : x2;
            y2 = rects[i].y2 < y2 ? rects[i].y2 : y2;
        }
        // An empty overlap would give glScissor a negative size, which is an error.
        if (x1 >= x2 || y1 >= y2) continue;
        // No flip of y is needed, as row 0 of the back buffer is its top row.
        glScissor(x1, y1, x2 - x1, y2 - y1);
        glClear(mask);
    }
    // Left on, it would also cut later draws and the blit in Present.
    glDisable(GL_SCISSOR_TEST);
    // The write masks no longer match the render states, so the next draw sends them again.
    forced_ |= kDirtyOutput;
}

void GlRenderer::Draw(DeviceState& state, const DrawCall& draw) {
    MakeCurrent();
    // Both sets of bits are taken and cleared at once, so a change is sent once. Bits raised while
    // this draw is carried out stay in forced_ for the next one.
    uint32_t dirty = state.dirty | forced_;
    state.dirty = 0;
    forced_ = 0;
    // Material sources and blend count depend on which elements the vertex has, so a new format
    // counts as a change of state.
    if (draw.fvf != lastFvf_) {
        dirty |= kDirtyLighting | kDirtyVertexBlend;
        lastFvf_ = draw.fvf;
    }
    // Kept apart from dirty because the palette is sent only by blended draws, and the change may
    // come many draws earlier.
    if (dirty & (kDirtyVertexBlend | kDirtyPalette | kDirtyWorld)) paletteStale_ = true;
    if (GlBatch::Accepts(state, draw)) {
        // Only the world matrix and the texture may change inside a batch: the batch applies the
        // matrix itself and gives each texture a unit.
        if (!batch_.Empty() && (dirty & ~uint32_t(kDirtyWorld | kDirtyTextures)) == 0) {
            const int unit = BatchUnit(state, dirty);
            // With no free unit or no room left, the draw starts a new batch below.
            if (unit >= 0 && batch_.Append(state, draw, unit)) return;
        }
        // Must precede Apply: the gathered vertices belong to the state OpenGL still has.
        batch_.Draw();
        Apply(state, draw, dirty, true);
        Texture* texture = state.textures[0];
        // The result can be ignored: a draw of at most 16 vertices is 14 triangles of a strip, 42
        // vertices, and the batch is empty. Apply has already uploaded a newly set texture, and it
        // takes unit 0.
        batch_.Append(state, draw, texture ? batch_.UnitOf(texture->rendererName) : 0);
        return;
    }
    // Keeps the drawing order, which blending depends on.
    batch_.Draw();
    Apply(state, draw, dirty, false);
    BindVertices(state, draw);
    DrawDirect(state, draw);
}

// The unit of the batch for the draw's texture, which changed or not; -1 when it cannot join.
int GlRenderer::BatchUnit(const DeviceState& state, uint32_t dirty) {
    // With the same texture, the unit of the previous draw still holds.
    if (!(dirty & kDirtyTextures)) return batch_.LastUnit();
    const Texture* texture = state.textures[0];
    // A draw without a texture needs other uniforms, a texture not uploaded yet needs
    // ApplyTexture, and a batch begun without one has uHasTexture off. Each calls for a new batch.
    if (!texture || !texture->rendererName || batch_.Textures() == 0) return -1;
    const int unit = batch_.UnitOf(texture->rendererName);
    // Unit 0 holds another texture: the next draw outside the batch binds this one there.
    if (unit > 0) forced_ |= kDirtyTextures;
    return unit;
}

// The program of the position mode and the lighting (specular or not), the modulating one where stage 0 is
// texture times diffuse for colour and alpha; every uniform is sent again to the program taken up.
void GlRenderer::UseProgram(const DeviceState& state, GLint mode, bool batched, uint32_t& dirty) {
    const DWORD* s = state.stageStates[0];
    const DWORD* rs = state.renderStates;
    // The modulating program stops after texel times diffuse, so each setting that could give
    // another result is ruled out.
    const bool modulating = s[D3DTSS_COLOROP] == D3DTOP_MODULATE && s[D3DTSS_COLORARG1] == D3DTA_TEXTURE &&
                            s[D3DTSS_COLORARG2] == D3DTA_DIFFUSE && s[D3DTSS_ALPHAOP] == D3DTOP_MODULATE &&
                            s[D3DTSS_ALPHAARG1] == D3DTA_TEXTURE && s[D3DTSS_ALPHAARG2] == D3DTA_DIFFUSE &&
                            !rs[D3DRS_SPECULARENABLE] && !rs[D3DRS_ALPHATESTENABLE];
    GLint lighting = kUnlit;
    // Transformed vertices carry final colours and stay unlit even with lighting on.
    if (rs[D3DRS_LIGHTING] && mode != kModeTransformed) lighting = rs[D3DRS_SPECULARENABLE] ? kLitSpecular : kLit;
    // Blended and lit without specular is (2 * 3 + 1) * 2 = 14, or 15 when modulating.
    const int index = (batched ? kBatchPrograms : (mode * kLightingCount + lighting) * 2) + (modulating ? 1 : 0);
    GlProgram* program = &programs_[index];
    if (program == program_) return;
    program_ = program;
    glUseProgram(program_->program);
    // Uniform values belong to a program, and this one still has those of its last use. The
    // palette is marked too, as its blend count and indexed flag are uniforms.
    dirty = kDirtyAll;
    paletteStale_ = true;
}

// UseProgram comes first because it may widen dirty, which is passed by value and so affects this
// draw alone.
void GlRenderer::Apply(const DeviceState& state, const DrawCall& draw, uint32_t dirty, bool batched) {
    const VertexLayout& layout = *draw.layout;
    const GLint mode = layout.transformed ? kModeTransformed : (BlendCount(state, layout) ? kModeBlended : kModeWorld);
    UseProgram(state, mode, batched, dirty);
    if (dirty & kDirtyOutput) ApplyOutput(state);
    if (dirty & kDirtyViewport) ApplyViewport(state);
    // The last test covers a switch between batched and direct drawing: uWorldView then holds the
    // wrong kind of matrix although no matrix changed. A batch ignores changes of the world
    // matrix, having applied it already.
    if (dirty & kDirtyViewProjection || (dirty & kDirtyWorld && !batched) || worldIsView_ != batched) {
        if (dirty & kDirtyViewProjection) {
            float normal[9];
            glUniformMatrix4fv(program_->view, 1, GL_FALSE, &state.view.m[0][0]);
            NormalMatrix(state.view, normal);
            glUniformMatrix3fv(program_->viewNormal, 1, GL_FALSE, normal);
            glUniformMatrix4fv(program_->projection, 1, GL_FALSE, &state.projection.m[0][0]);
        }
        ApplyTransforms(state, batched);
    }
    // Light directions are sent in view space, so a new view matrix changes them too.
    if (dirty & (kDirtyLighting | kDirtyViewProjection)) ApplyLighting(state, layout);
    if (dirty & kDirtyStages) ApplyStages(state);
    if (dirty & kDirtyTextures) ApplyTexture(state);
    if (dirty & kDirtySamplers) ApplySampler(state);
    if (mode == kModeBlended && paletteStale_) ApplyVertexBlend(state, layout);
}

void GlRenderer::ApplyOutput(const DeviceState& state) {
    const DWORD* rs = state.renderStates;
    if (rs[D3DRS_ALPHABLENDENABLE]) {
        glEnable(GL_BLEND);
        // The BOTH factors set the destination factor too.
        auto factors = [](DWORD source, DWORD destination, GLenum* src, GLenum* dst) {
            if (source == D3DBLEND_BOTHSRCALPHA) {
                source = D3DBLEND_SRCALPHA;
                destination = D3DBLEND_INVSRCALPHA;
            } else if (source == D3DBLEND_BOTHINVSRCALPHA) {
                source = D3DBLEND_INVSRCALPHA;
                destination = D3DBLEND_SRCALPHA;
            }
            *src = GlBlendFactor(source);
            *dst = GlBlendFactor(destination);
        };
        GLenum src, dst, srcAlpha, dstAlpha;
        factors(rs[D3DRS_SRCBLEND], rs[D3DRS_DESTBLEND], &src, &dst);
        GLenum op = GlBlendOperation(rs[D3DRS_BLENDOP]), opAlpha = op;
        if (rs[D3DRS_SEPARATEALPHABLENDENABLE]) {
            factors(rs[D3DRS_SRCBLENDALPHA], rs[D3DRS_DESTBLENDALPHA], &srcAlpha, &dstAlpha);
            opAlpha = GlBlendOperation(rs[D3DRS_BLENDOPALPHA]);
        } else {
            // Without separate alpha blending, alpha follows the colour factors and operation.
            srcAlpha = src;
            dstAlpha = dst;
        }
        glBlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
        glBlendEquationSeparate(op, opAlpha);
        const D3DCOLOR factor = rs[D3DRS_BLENDFACTOR];
        glBlendColor(((factor >> 16) & 0xff) / 255.0f, ((factor >> 8) & 0xff) / 255.0f, (factor & 0xff) / 255.0f,
                     (factor >> 24) / 255.0f);
    } else {
        glDisable(GL_BLEND);
    }
    if (depthBuffer_ && rs[D3DRS_ZENABLE] != D3DZB_FALSE) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GlCompare(rs[D3DRS_ZFUNC]));
        glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    } else {
        // With the test off OpenGL writes no depth either, so the depth mask can stay as it is.
        glDisable(GL_DEPTH_TEST);
    }
    // The back buffer's rows run downwards, so a triangle clockwise on screen is counter-clockwise,
    // front-facing, to OpenGL.
    if (rs[D3DRS_CULLMODE] == D3DCULL_CW || rs[D3DRS_CULLMODE] == D3DCULL_CCW) {
        glEnable(GL_CULL_FACE);
        // D3DCULL_CCW drops triangles counter-clockwise on screen, which are the back faces here.
        glCullFace(rs[D3DRS_CULLMODE] == D3DCULL_CCW ? GL_BACK : GL_FRONT);
    } else {
        glDisable(GL_CULL_FACE);
    }
    const DWORD mask = rs[D3DRS_COLORWRITEENABLE];
    glColorMask(
        mask & D3DCOLORWRITEENABLE_RED ? GL_TRUE : GL_FALSE, mask & D3DCOLORWRITEENABLE_GREEN ? GL_TRUE : GL_FALSE,
        mask & D3DCOLORWRITEENABLE_BLUE ? GL_TRUE : GL_FALSE, mask & D3DCOLORWRITEENABLE_ALPHA ? GL_TRUE : GL_FALSE);
    const DWORD fill = rs[D3DRS_FILLMODE];
    glPolygonMode(GL_FRONT_AND_BACK,
                  fill == D3DFILL_POINT ? GL_POINT : (fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL));
}

// The pixel offset follows from normalized coordinates spanning 2 across the viewport: a pixel is
// 2 / width and half of one 1 / width, 0.00125 at 800. Y needs no flip, as the rows already run
// downwards.
void GlRenderer::ApplyViewport(const DeviceState& state) {
    const D3DVIEWPORT9& v = state.viewport;
    glViewport(GLint(v.X), GLint(v.Y), GLsizei(v.Width), GLsizei(v.Height));
    glDepthRange(v.MinZ, v.MaxZ);
    glUniform4f(program_->viewport, float(v.X), float(v.Y), float(v.Width), float(v.Height));
    glUniform2f(program_->depthRange, v.MinZ, v.MaxZ);
    // D3D9 samples pixels at integer coordinates, OpenGL half a pixel further on.
    glUniform2f(program_->pixelOffset, 1.0f / float(v.Width), 1.0f / float(v.Height));
}

void GlRenderer::ApplyTransforms(const DeviceState& state, bool batched) {
    // A batch holds its vertices in world space already.
    const D3DMATRIX worldView = batched ? state.view : Multiply(state.world[0], state.view);
    float normal[9];
    NormalMatrix(worldView, normal);
    // Sent untransposed: OpenGL takes the stored rows as columns, so matrix times vector in the
    // shader equals Direct3D's vector times matrix.
    glUniformMatrix4fv(program_->worldView, 1, GL_FALSE, &worldView.m[0][0]);
    glUniformMatrix3fv(program_->normalMatrix, 1, GL_FALSE, normal);
    // Lets Apply notice that the next draw needs the other kind of matrix.
    worldIsView_ = batched;
}

void GlRenderer::ApplyLighting(const DeviceState& state, const VertexLayout& layout) {
    const DWORD* rs = state.renderStates;
    glUniform1i(program_->normalize, rs[D3DRS_NORMALIZENORMALS] ? 1 : 0);
    glUniform1i(program_->specularEnable, rs[D3DRS_SPECULARENABLE] ? 1 : 0);
    glUniform1i(program_->localViewer, rs[D3DRS_LOCALVIEWER] ? 1 : 0);
    SetColor(program_->globalAmbient, D3DCOLOR(rs[D3DRS_AMBIENT]));

    // A colour source the vertex lacks, or any source without COLORVERTEX, is the material.
    GLint sources[4];
    const D3DRENDERSTATETYPE sourceStates[4] = {D3DRS_DIFFUSEMATERIALSOURCE, D3DRS_AMBIENTMATERIALSOURCE,
                                                D3DRS_SPECULARMATERIALSOURCE, D3DRS_EMISSIVEMATERIALSOURCE};
    for (int i = 0; i < 4; ++i) {
        const DWORD source = rs[sourceStates[i]];
        const bool present =
            (source == D3DMCS_COLOR1 && layout.diffuse >= 0) || (source == D3DMCS_COLOR2 && layout.specular >= 0);
        // D3DMCS_COLOR1 and COLOR2 are 1 and 2, the numbers the shader's Source tests for, and 0
        // stands for the material.
        sources[i] = rs[D3DRS_COLORVERTEX] && present ? GLint(source) : 0;
    }
    glUniform4iv(program_->sources, 1, sources);

    // Directional lights, turned into view space and pointing towards the light.
    float directions[kMaxLights * 3], diffuse[kMaxLights * 4], specular[kMaxLights * 4], ambient[kMaxLights * 4];
    int count = 0;
    const D3DMATRIX& v = state.view;
    for (const LightSlot& slot : state.lights) {
        // Skipped lights leave no gap: slots 0 and 3 become entries 0 and 1, so the shader can
        // loop up to the count.
        if (!slot.set || !slot.enabled || slot.light.Type != D3DLIGHT_DIRECTIONAL) continue;
        const D3DVECTOR& d = slot.light.Direction;
        // Only the upper 3 x 3 part applies, as a direction has no position to move.
        const float x = d.x * v._11 + d.y * v._21 + d.z * v._31;
        const float y = d.x * v._12 + d.y * v._22 + d.z * v._32;
        const float z = d.x * v._13 + d.y * v._23 + d.z * v._33;
        const float length = std::sqrt(x * x + y * y + z * z);
        // A zero direction cannot be normalized; dividing would put NaN into the colours.
        if (length <= 0.0f) continue;
        // Direct3D gives the way the light travels, the shader wants the way back: along +z under
        // an identity view becomes (0, 0, -1).
        directions[count * 3 + 0] = -x / length;
        directions[count * 3 + 1] = -y / length;
        directions[count * 3 + 2] = -z / length;
        std::memcpy(&diffuse[count * 4], &slot.light.Diffuse, 16);
        std::memcpy(&specular[count * 4], &slot.light.Specular, 16);
        std::memcpy(&ambient[count * 4], &slot.light.Ambient, 16);
        ++count;
    }
    glUniform1i(program_->lightCount, count);
    // With no lights the arrays hold nothing, and the shader's loop does not read them.
    if (count > 0) {
        glUniform3fv(program_->lightDirections, count, directions);
        glUniform4fv(program_->lightDiffuse, count, diffuse);
        glUniform4fv(program_->lightSpecular, count, specular);
        glUniform4fv(program_->lightAmbient, count, ambient);
    }
    const D3DMATERIAL9& m = state.material;
    SetColor(program_->materialDiffuse, m.Diffuse);
    SetColor(program_->materialAmbient, m.Ambient);
    SetColor(program_->materialSpecular, m.Specular);
    SetColor(program_->materialEmissive, m.Emissive);
    glUniform1f(program_->materialPower, m.Power);
}

// Stage 0 alone is drawn. Its values go out as Direct3D numbers for the fragment shader to decode,
// so a change of meaning has to be made there.
void GlRenderer::ApplyStages(const DeviceState& state) {
    const DWORD* s = state.stageStates[0];
    glUniform1i(program_->colorOp, GLint(s[D3DTSS_COLOROP]));
    glUniform1i(program_->colorArg1, GLint(s[D3DTSS_COLORARG1]));
    glUniform1i(program_->colorArg2, GLint(s[D3DTSS_COLORARG2]));
    glUniform1i(program_->alphaOp, GLint(s[D3DTSS_ALPHAOP]));
    glUniform1i(program_->alphaArg1, GLint(s[D3DTSS_ALPHAARG1]));
    glUniform1i(program_->alphaArg2, GLint(s[D3DTSS_ALPHAARG2]));
    SetColor(program_->textureFactor, D3DCOLOR(state.renderStates[D3DRS_TEXTUREFACTOR]));
    glUniform1i(program_->alphaTest, state.renderStates[D3DRS_ALPHATESTENABLE] ? 1 : 0);
    glUniform1i(program_->alphaFunc, GLint(state.renderStates[D3DRS_ALPHAFUNC]));
    // The low byte only, to be compared with an alpha scaled to 0 to 255.
    glUniform1f(program_->alphaRef, float(state.renderStates[D3DRS_ALPHAREF] & 0xff));
}

// Binds to the active unit, which the rest of the renderer keeps at 0. Without a texture the old
// binding stays, but the shader does not sample it.
void GlRenderer::ApplyTexture(const DeviceState& state) {
    Texture* texture = state.textures[0];
    if (texture) {
        // The first use uploads all levels. UploadTexture also raises kDirtyTextures for the
        // following draw.
        if (!texture->rendererName) UploadTexture(*texture, 0, texture->LevelCount());
        glBindTexture(GL_TEXTURE_2D, texture->rendererName);
    }
    glUniform1i(program_->hasTexture, texture ? 1 : 0);
}

void GlRenderer::ApplySampler(const DeviceState& state) {
    const DWORD* s = state.samplerStates[0];
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GLint(GlMagFilter(s[D3DSAMP_MAGFILTER])));
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER,
                        GLint(GlMinFilter(s[D3DSAMP_MINFILTER], s[D3DSAMP_MIPFILTER])));
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GLint(GlAddress(s[D3DSAMP_ADDRESSU])));
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GLint(GlAddress(s[D3DSAMP_ADDRESSV])));
    const D3DCOLOR border = s[D3DSAMP_BORDERCOLOR];
    const float borderColor[4] = {((border >> 16) & 0xff) / 255.0f, ((border >> 8) & 0xff) / 255.0f,
                                  (border & 0xff) / 255.0f, (border >> 24) / 255.0f};
    glSamplerParameterfv(sampler_, GL_TEXTURE_BORDER_COLOR, borderColor);
    // The bias is a float stored as bits, unlike the level below, which is a whole number.
    glSamplerParameterf(sampler_, GL_TEXTURE_LOD_BIAS, AsFloat(s[D3DSAMP_MIPMAPLODBIAS]));
    // The largest level Direct3D may use is the lowest LOD for OpenGL: 2 leaves out levels 0 and
    // 1.
    glSamplerParameterf(sampler_, GL_TEXTURE_MIN_LOD, float(s[D3DSAMP_MAXMIPLEVEL]));
}

void GlRenderer::ApplyVertexBlend(const DeviceState& state, const VertexLayout& layout) {
    glUniform1i(program_->blendCount, BlendCount(state, layout));
    glUniform1i(program_->indexed, state.renderStates[D3DRS_INDEXEDVERTEXBLENDENABLE] && layout.indices >= 0);
    // A fresh copy for each change: rewriting the one earlier draws read makes the driver wait for them.
    const size_t offset = palette_.Write(state.world, sizeof state.world, paletteAlignment_);
    // The range is the whole 256-matrix block of the shader, 16,384 bytes, whatever number of
    // matrices the draw uses.
    glBindBufferRange(GL_UNIFORM_BUFFER, kPaletteBinding, palette_.Name(), GLintptr(offset), sizeof state.world);
    paletteStale_ = false;
}

void GlRenderer::BindVertices(const DeviceState& state, const DrawCall& draw) {
    const DWORD texIndex = state.stageStates[0][D3DTSS_TEXCOORDINDEX] & 0xffff;
    if (VertexBuffer* buffer = draw.vertexBuffer) {
        // BufferWritten may have put the upload off, so the full contents go out here.
        if (!buffer->rendererName) UploadBuffer(*buffer, 0, buffer->Storage().Length());
        if (!buffer->rendererArray) glGenVertexArrays(1, &buffer->rendererArray);
        glBindVertexArray(buffer->rendererArray);
        // The vertex array keeps its pointers while format, stride, offset and coordinate set stay.
        const uint64_t key = draw.streamOffset < (1u << 26)
                                 ? (uint64_t(draw.fvf) << 40) | (uint64_t(texIndex & 7) << 37) |
                                       (uint64_t(draw.stride) << 26) | draw.streamOffset
                                 : 0;
        // The key packs the offset in bits 0 to 25, the stride from bit 26, the coordinate set
        // from 37 and the format from 40. An offset of 64 MB or more does not fit and gives 0,
        // which sets the pointers for each draw.
        if (key == 0 || buffer->rendererKey != key) {
            glBindBuffer(GL_ARRAY_BUFFER, buffer->rendererName);
            PointAttributes(*draw.layout, draw.fvf, draw.stride, draw.streamOffset, texIndex);
            buffer->rendererKey = key;
        }
    } else {
        // Vertices from the caller's memory are copied into the stream at a new place each time,
        // so their pointers are set again without a key.
        const size_t offset = stream_.Write(draw.vertices, size_t(draw.vertexCount) * draw.stride, 16);
        glBindVertexArray(streamArray_);
        glBindBuffer(GL_ARRAY_BUFFER, stream_.Name());
        PointAttributes(*draw.layout, draw.fvf, draw.stride, offset, texIndex);
    }
    if (IndexBuffer* indices = draw.indexBuffer) {
        if (!indices->rendererName) UploadBuffer(*indices, 0, indices->Storage().Length());
        // The index binding is part of the vertex array, so it must follow glBindVertexArray.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->rendererName);
    }
}

void GlRenderer::DrawDirect(const DeviceState& state, const DrawCall& draw) {
    const GLenum primitive = GlPrimitive(draw.type);
    if (draw.indexCount) {
        const UINT size = draw.indexBuffer->IndexSize();
        const GLenum type = size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
        if (LargeDraws::Accepts(draw)) {
            // Left out by chunk where not vertex-blended; two pixels' margin, as the clip volume
            // sits half a pixel off D3D9's.
            const D3DVIEWPORT9& v = state.viewport;
            const bool blended = BlendCount(state, *draw.layout) != 0;
            // A blended vertex has no single matrix to test a chunk with, so Prepare gets null in
            // that case.
            const D3DMATRIX m =
                blended ? D3DMATRIX{} : Multiply(Multiply(state.world[0], state.view), state.projection);
            // A pixel is 2 / width in normalized units, so two pixels are 4 / width, 0.005 at 800.
            const int pieces =
                large_.Prepare(draw, blended ? nullptr : &m, 4.0f / float(v.Width), 4.0f / float(v.Height));
            // A negative result means an ordinary draw below; 0 means that nothing is left to
            // draw.
            if (pieces >= 0) {
                // Replaces the index buffer in the bound vertex array. BindVertices sets it again
                // for the next indexed draw.
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, large_.Indices());
                UINT sent = 0;
                for (int i = 0; i < pieces; ++i) {
                    const LargeDraws::Piece& piece = large_.Pieces()[i];
                    // Indices within a piece run from 0 to last, and baseVertex moves them to
                    // their vertices.
                    glDrawRangeElementsBaseVertex(primitive, 0, piece.last, piece.count, large_.IndexType(),
                                                  piece.offset, piece.baseVertex);
                    sent += UINT(piece.count);
                }
                Handed(sent);
                return;
            }
        }
        // The start is a byte offset: index 6 of 2 bytes is 12. firstVertex is added to each
        // index.
        glDrawElementsBaseVertex(primitive, GLsizei(draw.indexCount), type,
                                 reinterpret_cast<const void*>(uintptr_t(draw.startIndex) * size), draw.firstVertex);
        Handed(draw.indexCount);
    } else {
        glDrawArrays(primitive, draw.firstVertex, GLsizei(draw.vertexCount));
        Handed(draw.vertexCount);
    }
}

void GlRenderer::Handed(UINT elements) {
    // A software driver starts rasterizing at a flush; handed over in parts, the frame's first
    // draws are rasterized while the CPU still works on the rest.
    handed_ += elements;
    // Counts elements over several draws, so many small ones lead to a flush as surely as one
    // large one.
    if (handed_ < kFlushElements) return;
    glFlush();
    handed_ = 0;
}

// Hands the gathered draws to OpenGL but does not wait for them, nor force them out with glFlush.
void GlRenderer::Flush() {
    MakeCurrent();
    batch_.Draw();
}

// Returns once OpenGL has carried out all drawing so far, the batch included.
void GlRenderer::Finish() {
    Flush();
    glFinish();
}

// Holds the frame rate to the display where the swap does not wait. It first measures some frames,
// and once paced_ is set it sleeps until a deadline that moves on by one period a frame.
void GlRenderer::Pace() {
    const uint64_t now = SDL_GetPerformanceCounter();
    if (!paced_) {
        // A swap that returns much sooner than a retrace period did not wait for the retrace.
        if (frameTicks_ == 0 || probedFrames_ > kProbeFrames) return;
        // The first frame has no earlier one to measure from. At 60 Hz a period is 16.7 ms, so two
        // presents less than 8.3 ms apart turn pacing on.
        if (probedFrames_++ > 0 && now - lastPresent_ < frameTicks_ / 2) paced_ = true;
        lastPresent_ = now;
        return;
    }
    // On the first paced frame, or when more than a period late, the schedule starts again from
    // now; otherwise a long pause would be followed by a rush of unpaced frames.
    if (nextFrame_ == 0 || now > nextFrame_ + frameTicks_) {
        nextFrame_ = now + frameTicks_;
        return;
    }
    // One reading of the clock per step: a second one could pass the deadline and make the wait wrap around.
    for (uint64_t clock = SDL_GetPerformanceCounter(); clock < nextFrame_; clock = SDL_GetPerformanceCounter()) {
        // SDL_Delay may oversleep, so it is asked for one millisecond less: with 5.4 ms left it
        // sleeps 4. The last stretch is spent in delays of 0.
        const Uint32 milliseconds = Uint32((nextFrame_ - clock) * 1000 / SDL_GetPerformanceFrequency());
        SDL_Delay(milliseconds > 1 ? milliseconds - 1 : 0);
    }
    // Added to the deadline and not to the present time, so small delays do not build up.
    nextFrame_ += frameTicks_;
}

HRESULT GlRenderer::Present() {
    MakeCurrent();
    batch_.Draw();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // Framebuffer 0 is the window.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // At equal size each pixel is copied exactly; otherwise the picture is stretched with
    // smoothing.
    const bool same = UINT(width) == width_ && UINT(height) == height_;
    // The back buffer's top row comes first; the window's comes last.
    glBlitFramebuffer(0, 0, GLint(width_), GLint(height_), 0, height, width, 0, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    // The swap flushes too, so the count starts again with the frame.
    handed_ = 0;
    // Drawing goes to the back buffer again; the other methods rely on finding it bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // After the swap, so that the time between two calls shows whether it waited.
    Pace();
    return D3D_OK;
}

void GlRenderer::UploadBuffer(DeviceResource& buffer, UINT begin, UINT end) {
    const BufferStorage& storage = StorageOf(buffer);
    // The copy target is used so that the vertex array and its index buffer keep their bindings.
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer.rendererName);
    if (!buffer.rendererName) {
        glGenBuffers(1, &buffer.rendererName);
        glBindBuffer(GL_COPY_WRITE_BUFFER, buffer.rendererName);
        // The first upload sends everything and ignores the range, as nothing is in OpenGL yet.
        glBufferData(GL_COPY_WRITE_BUFFER, storage.Length(), storage.Bytes(), GL_STATIC_DRAW);
    } else {
        glBufferSubData(GL_COPY_WRITE_BUFFER, begin, end - begin, storage.Bytes() + begin);
    }
}

void GlRenderer::BufferWritten(DeviceResource& buffer, UINT begin, UINT end) {
    // A small vertex buffer is mostly drawn through a batch, from its bytes: it reaches OpenGL
    // only once a draw needs it there.
    if (!buffer.rendererName && buffer.Kind() == D3DRTYPE_VERTEXBUFFER && StorageOf(buffer).Length() <= kLateUploadSize)
        return;
    // The pending batch need not be drawn first: it holds copies of its vertices, not references
    // to the buffer.
    MakeCurrent();
    UploadBuffer(buffer, begin, end);
}

void GlRenderer::UploadTexture(Texture& texture, UINT firstLevel, UINT endLevel) {
    const bool alphaOnly = texture.Format() == D3DFMT_A8;
    const GLenum format = alphaOnly ? GL_RED : GL_BGRA;
    // Reads each pixel as a 32-bit number with alpha on top, which is how A8R8G8B8 is laid out, so
    // no conversion is needed.
    const GLenum type = alphaOnly ? GL_UNSIGNED_BYTE : GL_UNSIGNED_INT_8_8_8_8_REV;
    if (!texture.rendererName) {
        glGenTextures(1, &texture.rendererName);
        glBindTexture(GL_TEXTURE_2D, texture.rendererName);
        // All levels get their storage before any is filled, since OpenGL treats a texture with a
        // level missing as incomplete.
        for (UINT level = 0; level < texture.LevelCount(); ++level) {
            const Texture::Level& l = texture.LevelAt(level);
            glTexImage2D(GL_TEXTURE_2D, GLint(level), alphaOnly ? GL_R8 : GL_RGBA8, GLsizei(l.width), GLsizei(l.height),
                         0, format, type, nullptr);
        }
        // The default expects levels down to 1 x 1; a shorter chain would be incomplete under a
        // mipmap filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(texture.LevelCount() - 1));
        if (alphaOnly) {
            // The single channel is stored as red and read as alpha, with black for the colour, as
            // Direct3D gives for A8.
            const GLint swizzle[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else if (texture.Format() == D3DFMT_X8R8G8B8) {
            // The top byte of X8R8G8B8 has no meaning, so alpha reads as 1.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        }
    } else {
        glBindTexture(GL_TEXTURE_2D, texture.rendererName);
    }
    for (UINT level = firstLevel; level < endLevel; ++level) {
        const Texture::Level& l = texture.LevelAt(level);
        glTexSubImage2D(GL_TEXTURE_2D, GLint(level), 0, 0, GLsizei(l.width), GLsizei(l.height), format, type,
                        texture.LevelBits(level));
    }
    // The upload took over the binding of unit 0, so the next draw has to bind its own texture
    // again.
    forced_ |= kDirtyTextures;
}

void GlRenderer::TextureWritten(Texture& texture, UINT level) {
    MakeCurrent();
    // Gathered draws may sample the texture and must see its old contents.
    batch_.Draw();
    UploadTexture(texture, level, level + 1);
}

void GlRenderer::ResourceReleased(DeviceResource& resource) {
    // A resource that was not uploaded has nothing to delete.
    if (!resource.rendererName && !resource.rendererArray) return;
    MakeCurrent();
    if (resource.Kind() == D3DRTYPE_TEXTURE) {
        // A gathered draw may still need the texture, so it is drawn before the name goes.
        batch_.Draw();
        glDeleteTextures(1, &resource.rendererName);
        forced_ |= kDirtyTextures;
    } else {
        // Called while the resource still has its OpenGL names, which are deleted next.
        large_.Forget(resource);
        if (resource.rendererArray) glDeleteVertexArrays(1, &resource.rendererArray);
        if (resource.rendererName) glDeleteBuffers(1, &resource.rendererName);
    }
    // With both names at 0, a repeated call returns at the top and a later use would upload
    // afresh.
    resource.rendererName = resource.rendererArray = 0;
}

bool GlRenderer::ReadBackBuffer(std::vector<uint32_t>& argb) {
    MakeCurrent();
    batch_.Draw();
    argb.resize(size_t(width_) * height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The rows arrive top first without a flip, as the back buffer stores them that way, and each
    // pixel is a 0xAARRGGBB number.
    glReadPixels(0, 0, GLsizei(width_), GLsizei(height_), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb.data());
    // A back buffer without alpha reports its pixels as opaque.
    if (!alphaBackBuffer_)
        for (uint32_t& pixel : argb) pixel |= 0xff000000u;
    return true;
}

}  // namespace platform
