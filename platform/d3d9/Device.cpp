/*
 * Implements the Direct3D 9 device calls by checking arguments, keeping the program's state in
 * state_ and passing draws, clears and presents to the renderer. Calls that create, change state
 * or draw go through SeamCall first, and a nonzero result returns at once with nothing changed.
 * Setters that mark dirty bits skip a value equal to the stored one; the stream, indices and
 * vertex format carry no bit and are gathered into a DrawCall at each draw. Resources sit in an
 * intrusive list, so that the device can cut loose those that outlive it.
 */
#include "d3d9/Device.h"

#include "d3d9/BlockPool.h"
#include "d3d9/DeviceBuffer.h"
#include "d3d9/DeviceCaps.h"
#include "d3d9/DeviceResource.h"
#include "d3d9/Query.h"
#include "d3d9/Seam.h"
#include "d3d9/Texture.h"
#include "win32/Window.h"

#include <cstring>
#include <new>

namespace platform {

namespace {

// Hands a new resource to the caller once its storage is made; E_OUTOFMEMORY otherwise.
template <class Resource, class Interface>
HRESULT HandOut(Resource* made, Interface** out) {
    // The creating method nulls *out beforehand, so both failures leave the caller with null.
    if (!made) return E_OUTOFMEMORY;
    if (!made->Init()) {
        // Drops the only reference, which deletes the object; on success that same reference
        // passes to the caller.
        made->Release();
        return E_OUTOFMEMORY;
    }
    *out = made;
    return D3D_OK;
}

// Compares bytes, not floats: 0.0 against -0.0 counts as a change, which costs at most a needless
// update, while a NaN equals its own copy.
bool Same(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

// Vertices (or indices) that primitiveCount primitives of the type take; 0 for an unknown type.
UINT ElementCount(D3DPRIMITIVETYPE type, UINT primitiveCount) {
    // Five primitives need 10 vertices as a line list, 6 as a line strip, 15 as a triangle list
    // and 7 as a triangle strip or fan.
    switch (type) {
    case D3DPT_POINTLIST: return primitiveCount;
    case D3DPT_LINELIST: return primitiveCount * 2;
    case D3DPT_LINESTRIP: return primitiveCount + 1;
    case D3DPT_TRIANGLELIST: return primitiveCount * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return primitiveCount + 2;
    default: return 0;
    }
}

// Replaces a held reference with another (either may be null).
template <class T>
void Rebind(T*& slot, T* object) {
    // The new reference comes first, so that an object already in the slot cannot reach zero in
    // between.
    if (object) object->AddRef();
    if (slot) slot->Release();
    slot = object;
}

}  // namespace

// The state starts from the back buffer's size, the depth setting and the vertex processing asked
// for at creation. BlockPool::Create may return null, so bufferPool_ has to be checked before use.
Device::Device(std::unique_ptr<Renderer> renderer, HWND window, const D3DPRESENT_PARAMETERS& parameters,
               DWORD behaviour)
    : renderer_(std::move(renderer)),
      window_(window),
      parameters_(parameters),
      behaviour_(behaviour),
      bufferPool_(BlockPool::Create()) {
    ResetDeviceState(state_, parameters.BackBufferWidth, parameters.BackBufferHeight,
                     parameters.EnableAutoDepthStencil != FALSE,
                     (behaviour & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0);
}

Device::~Device() {
    // Comes first, while the list and the renderer are intact: a binding may be the last
    // reference, and a resource that dies here can still be unlinked.
    ReleaseBindings();
    SeamCall("Device::~Device", {});
    // Resources still held by the program live on in CPU memory.
    for (DeviceResource* r = resources_; r;) {
        DeviceResource* next = r->next_;
        // Without this, a resource outliving the device would keep a dangling pointer to it.
        r->device_ = nullptr;
        r->previous_ = r->next_ = nullptr;
        r->rendererName = r->rendererArray = 0;
        r->rendererKey = 0;
        r = next;
    }
    resources_ = nullptr;
    // Gives up only the owner's share: the pool deletes itself once the last block held by a
    // surviving buffer is back.
    if (bufferPool_) bufferPool_->Drop();
}

// Passing null to Rebind drops the reference and clears the slot, so a second call finds nothing
// left to release.
void Device::ReleaseBindings() {
    for (Texture*& texture : state_.textures) Rebind(texture, static_cast<Texture*>(nullptr));
    Rebind(state_.stream, static_cast<VertexBuffer*>(nullptr));
    Rebind(state_.indices, static_cast<IndexBuffer*>(nullptr));
}

// Puts the resource at the head. Its previous_ must already be null, because Unlink takes a null
// previous_ to mean the head of the list.
void Device::Link(DeviceResource& resource) {
    resource.next_ = resources_;
    if (resources_) resources_->previous_ = &resource;
    resources_ = &resource;
}

void Device::Unlink(DeviceResource& resource) {
    // The renderer is told first, while the resource is still linked, so that it can drop what it
    // keeps for it.
    renderer_->ResourceReleased(resource);
    if (resource.previous_)
        resource.previous_->next_ = resource.next_;
    else
        resources_ = resource.next_;
    if (resource.next_) resource.next_->previous_ = resource.previous_;
    resource.previous_ = resource.next_ = nullptr;
}

HRESULT Device::GetDeviceCaps(D3DCAPS9* caps) {
    if (!caps) return D3DERR_INVALIDCALL;
    FillDeviceCaps(caps);
    return D3D_OK;
}

// Takes levels 0 as the full mip chain and refuses more levels than that chain has. With
// D3DUSAGE_AUTOGENMIPMAP the texture gets one level, whatever count the caller gave.
HRESULT Device::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DTexture9** texture, HANDLE* sharedHandle) {
    if (HRESULT hr = SeamCall("CreateTexture", {double(width), double(height), double(levels), double(usage),
                                                double(format), double(pool)}))
        return hr;
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (sharedHandle || width == 0 || height == 0 || width > Texture::kMaxSize || height > Texture::kMaxSize ||
        Texture::BytesPerTexel(format) == 0 || pool > D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    const UINT chain = Texture::FullChainLength(width, height);
    if (usage & D3DUSAGE_AUTOGENMIPMAP)
        levels = 1;
    else if (levels == 0)
        levels = chain;
    if (levels > chain) return D3DERR_INVALIDCALL;

    return HandOut(new (std::nothrow) Texture(this, width, height, levels, usage, format, pool), texture);
}

HRESULT Device::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                   IDirect3DVertexBuffer9** vertexBuffer, HANDLE* sharedHandle) {
    if (HRESULT hr = SeamCall("CreateVertexBuffer", {double(length), double(usage), double(fvf), double(pool)}))
        return hr;
    if (!vertexBuffer) return D3DERR_INVALIDCALL;
    *vertexBuffer = nullptr;
    VertexLayout layout;
    // A buffer may be made without a vertex format (fvf 0); with one, the format must decode and
    // at least one whole vertex must fit. layout.size is read only once decoding has succeeded.
    if (sharedHandle || length == 0 || pool > D3DPOOL_SCRATCH ||
        (fvf != 0 && (!DecodeVertexLayout(fvf, &layout) || length < layout.size)))
        return D3DERR_INVALIDCALL;
    const D3DVERTEXBUFFER_DESC desc{D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, usage, pool, length, fvf};
    return HandOut(new (std::nothrow) VertexBuffer(this, desc), vertexBuffer);
}

HRESULT Device::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DIndexBuffer9** indexBuffer, HANDLE* sharedHandle) {
    if (HRESULT hr = SeamCall("CreateIndexBuffer", {double(length), double(usage), double(format), double(pool)}))
        return hr;
    if (!indexBuffer) return D3DERR_INVALIDCALL;
    *indexBuffer = nullptr;
    if (sharedHandle || length == 0 || pool > D3DPOOL_SCRATCH || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    const D3DINDEXBUFFER_DESC desc{format, D3DRTYPE_INDEXBUFFER, usage, pool, length};
    return HandOut(new (std::nothrow) IndexBuffer(this, desc), indexBuffer);
}

// Scenes do not nest: a second BeginScene fails until EndScene, and Present fails while a scene is
// open.
HRESULT Device::BeginScene() {
    if (HRESULT hr = SeamCall("BeginScene", {})) return hr;
    if (inScene_) return D3DERR_INVALIDCALL;
    inScene_ = true;
    return D3D_OK;
}

HRESULT Device::EndScene() {
    if (HRESULT hr = SeamCall("EndScene", {})) return hr;
    if (!inScene_) return D3DERR_INVALIDCALL;
    inScene_ = false;
    renderer_->Flush();
    return D3D_OK;
}

HRESULT Device::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
    if (HRESULT hr = SeamCall(
            "Clear", {double(count), SeamPointer(rects), double(flags), double(color), double(z), double(stencil)},
            rects, rects ? count * sizeof *rects : 0))
        return hr;
    // Depth exists only as the automatic surface of the presentation parameters, so these decide
    // which clear flags are allowed.
    const bool hasDepth = parameters_.EnableAutoDepthStencil != FALSE;
    const bool hasStencil = hasDepth && (parameters_.AutoDepthStencilFormat == D3DFMT_D24S8 ||
                                         parameters_.AutoDepthStencilFormat == D3DFMT_D15S1 ||
                                         parameters_.AutoDepthStencilFormat == D3DFMT_D24X4S4);
    // count and rects are given together or not at all. The depth range is written as a negation
    // so that a NaN z, which fails both comparisons, is refused; z is checked only with
    // D3DCLEAR_ZBUFFER.
    if ((count == 0) != (rects == nullptr) || flags == 0 ||
        (flags & ~DWORD(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) ||
        ((flags & D3DCLEAR_ZBUFFER) && !hasDepth) || ((flags & D3DCLEAR_STENCIL) && !hasStencil) ||
        ((flags & D3DCLEAR_ZBUFFER) && !(z >= 0.0f && z <= 1.0f)))
        return D3DERR_INVALIDCALL;
    renderer_->Clear(state_, count, rects, flags, color, z);
    return D3D_OK;
}

HRESULT Device::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                        const RGNDATA* dirtyRegion) {
    if (HRESULT hr = SeamCall("Present", {SeamPointer(sourceRect), SeamPointer(destRect),
                                          SeamPointer(destWindowOverride), SeamPointer(dirtyRegion)}))
        return hr;
    if (inScene_) return D3DERR_INVALIDCALL;
    // Only a copy swap presents parts of the back buffer.
    if ((sourceRect || destRect) && parameters_.SwapEffect != D3DSWAPEFFECT_COPY) return D3DERR_INVALIDCALL;
    // A device whose window is gone keeps working and drops its presents.
    if (window_ && !IsWindowAlive(window_)) return D3DERR_INVALIDCALL;
    return renderer_->Present();
}

// Finds the matrix slot and the dirty bit for the state, then stores only a matrix that differs.
// State 256 + n lands in world[n]: n = 0 raises kDirtyWorld, a higher n kDirtyPalette.
// D3DTS_TEXTURE2 lands in textureTransforms[2].
HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    if (HRESULT hr =
            SeamCall("SetTransform", {double(state), SeamPointer(matrix)}, matrix, matrix ? sizeof *matrix : 0))
        return hr;
    if (!matrix) return D3DERR_INVALIDCALL;
    D3DMATRIX* target;
    uint32_t bit;
    // Unsigned, so that a negative state fails the range checks instead of indexing before an
    // array.
    const DWORD index = DWORD(state);
    if (index == D3DTS_VIEW) {
        target = &state_.view;
        bit = kDirtyViewProjection;
    } else if (index == D3DTS_PROJECTION) {
        target = &state_.projection;
        bit = kDirtyViewProjection;
    } else if (index >= D3DTS_TEXTURE0 && index <= D3DTS_TEXTURE7) {
        target = &state_.textureTransforms[index - D3DTS_TEXTURE0];
        bit = kDirtyStages;
    } else if (index >= 256 && index < 256 + kPaletteSize) {
        target = &state_.world[index - 256];
        bit = index == 256 ? kDirtyWorld : kDirtyPalette;
    } else {
        return D3DERR_INVALIDCALL;
    }
    if (Same(target, matrix, sizeof *matrix)) return D3D_OK;
    *target = *matrix;
    state_.dirty |= bit;
    return D3D_OK;
}

// Mirrors the mapping of SetTransform; a state added to one needs adding to the other.
HRESULT Device::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
    if (!matrix) return D3DERR_INVALIDCALL;
    const DWORD index = DWORD(state);
    if (index == D3DTS_VIEW)
        *matrix = state_.view;
    else if (index == D3DTS_PROJECTION)
        *matrix = state_.projection;
    else if (index >= D3DTS_TEXTURE0 && index <= D3DTS_TEXTURE7)
        *matrix = state_.textureTransforms[index - D3DTS_TEXTURE0];
    else if (index >= 256 && index < 256 + kPaletteSize)
        *matrix = state_.world[index - 256];
    else
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT Device::SetViewport(const D3DVIEWPORT9* viewport) {
    if (HRESULT hr = SeamCall("SetViewport", {SeamPointer(viewport)}, viewport, viewport ? sizeof *viewport : 0))
        return hr;
    if (!viewport) return D3DERR_INVALIDCALL;
    // 64-bit sums cannot wrap: X 4294967295 with Width 2 gives 4294967297 and is refused, where 32
    // bits would give 1.
    const uint64_t right = uint64_t(viewport->X) + viewport->Width;
    const uint64_t bottom = uint64_t(viewport->Y) + viewport->Height;
    // The viewport must be non-empty and lie within the back buffer; the negated ranges refuse NaN
    // depths as well. MinZ above MaxZ is accepted.
    if (viewport->Width == 0 || viewport->Height == 0 || right > parameters_.BackBufferWidth ||
        bottom > parameters_.BackBufferHeight || !(viewport->MinZ >= 0.0f && viewport->MinZ <= 1.0f) ||
        !(viewport->MaxZ >= 0.0f && viewport->MaxZ <= 1.0f))
        return D3DERR_INVALIDCALL;
    if (Same(&state_.viewport, viewport, sizeof *viewport)) return D3D_OK;
    state_.viewport = *viewport;
    state_.dirty |= kDirtyViewport;
    return D3D_OK;
}

HRESULT Device::GetViewport(D3DVIEWPORT9* viewport) {
    if (!viewport) return D3DERR_INVALIDCALL;
    *viewport = state_.viewport;
    return D3D_OK;
}

HRESULT Device::SetMaterial(const D3DMATERIAL9* material) {
    if (HRESULT hr = SeamCall("SetMaterial", {SeamPointer(material)}, material, material ? sizeof *material : 0))
        return hr;
    if (!material) return D3DERR_INVALIDCALL;
    if (Same(&state_.material, material, sizeof *material)) return D3D_OK;
    state_.material = *material;
    state_.dirty |= kDirtyLighting;
    return D3D_OK;
}

HRESULT Device::GetMaterial(D3DMATERIAL9* material) {
    if (!material) return D3DERR_INVALIDCALL;
    *material = state_.material;
    return D3D_OK;
}

// Storing a light leaves its enabled flag alone. A slot stays unset until this method or
// LightEnable fills it, and the getters refuse it until then.
HRESULT Device::SetLight(DWORD index, const D3DLIGHT9* light) {
    if (HRESULT hr = SeamCall("SetLight", {double(index), SeamPointer(light)}, light, light ? sizeof *light : 0))
        return hr;
    if (index >= kLightCount || !light || light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL)
        return D3DERR_INVALIDCALL;
    LightSlot& slot = state_.lights[index];
    // The set check matters: an unset slot may happen to hold the same bytes, yet still has to be
    // marked as set.
    if (slot.set && Same(&slot.light, light, sizeof *light)) return D3D_OK;
    slot.light = *light;
    slot.set = true;
    state_.dirty |= kDirtyLighting;
    return D3D_OK;
}

HRESULT Device::GetLight(DWORD index, D3DLIGHT9* light) {
    if (index >= kLightCount || !light || !state_.lights[index].set) return D3DERR_INVALIDCALL;
    *light = state_.lights[index].light;
    return D3D_OK;
}

// Enabling or disabling a light that was never set first gives it DefaultLight, so the slot
// becomes readable through GetLight. That path raises the dirty bit even when disabling; on a set
// light an unchanged flag returns early.
HRESULT Device::LightEnable(DWORD index, BOOL enable) {
    if (HRESULT hr = SeamCall("LightEnable", {double(index), double(enable)})) return hr;
    if (index >= kLightCount) return D3DERR_INVALIDCALL;
    LightSlot& slot = state_.lights[index];
    if (!slot.set) {
        slot.light = DefaultLight();
        slot.set = true;
    } else if (slot.enabled == (enable != FALSE)) {
        return D3D_OK;
    }
    slot.enabled = enable != FALSE;
    state_.dirty |= kDirtyLighting;
    return D3D_OK;
}

HRESULT Device::GetLightEnable(DWORD index, BOOL* enable) {
    if (index >= kLightCount || !enable || !state_.lights[index].set) return D3DERR_INVALIDCALL;
    *enable = state_.lights[index].enabled ? TRUE : FALSE;
    return D3D_OK;
}

// Shared by render, texture stage and sampler states. The caller must have checked the indexes,
// since slot already refers into an array of state_.
HRESULT Device::StoreState(DWORD& slot, DWORD value, uint32_t dirtyBit) {
    if (slot == value) return D3D_OK;
    slot = value;
    state_.dirty |= dirtyBit;
    return D3D_OK;
}

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    if (HRESULT hr = SeamCall("SetRenderState", {double(state), double(value)})) return hr;
    if (!IsRenderState(state)) return D3DERR_INVALIDCALL;
    return StoreState(state_.renderStates[state], value, RenderStateDirtyBit(state));
}

HRESULT Device::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    if (!IsRenderState(state) || !value) return D3DERR_INVALIDCALL;
    *value = state_.renderStates[state];
    return D3D_OK;
}

// Binds a texture to a sampler and holds a reference until it is replaced, unset or the device
// goes. Null unsets the stage.
HRESULT Device::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
    if (HRESULT hr = SeamCall("SetTexture", {double(stage), SeamPointer(texture)})) return hr;
    if (stage >= kSamplerCount) return D3DERR_INVALIDCALL;
    Texture*& slot = state_.textures[stage];
    // Also catches null on an empty slot, since casting a null pointer gives null.
    if (static_cast<IDirect3DBaseTexture9*>(slot) == texture) return D3D_OK;
    Texture* ours = dynamic_cast<Texture*>(texture);
    // The cast yields null for a texture of another implementation. One made by another device is
    // refused too, because its link and renderer fields belong to that device.
    if (texture && (!ours || ours->OwnerDevice() != this)) return D3DERR_INVALIDCALL;
    Rebind(slot, ours);
    state_.dirty |= kDirtyTextures;
    return D3D_OK;
}

HRESULT Device::GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) {
    if (stage >= kSamplerCount || !texture) return D3DERR_INVALIDCALL;
    *texture = state_.textures[stage];
    // The caller gets a reference of its own and has to release it.
    if (*texture) (*texture)->AddRef();
    return D3D_OK;
}

HRESULT Device::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    if (HRESULT hr = SeamCall("SetTextureStageState", {double(stage), double(type), double(value)})) return hr;
    if (stage >= kTextureStageCount || !IsTextureStageState(type)) return D3DERR_INVALIDCALL;
    return StoreState(state_.stageStates[stage][type], value, kDirtyStages);
}

HRESULT Device::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
    if (stage >= kTextureStageCount || !IsTextureStageState(type) || !value) return D3DERR_INVALIDCALL;
    *value = state_.stageStates[stage][type];
    return D3D_OK;
}

HRESULT Device::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    if (HRESULT hr = SeamCall("SetSamplerState", {double(sampler), double(type), double(value)})) return hr;
    if (sampler >= kSamplerCount || !IsSamplerState(type)) return D3DERR_INVALIDCALL;
    return StoreState(state_.samplerStates[sampler][type], value, kDirtySamplers);
}

HRESULT Device::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) {
    if (sampler >= kSamplerCount || !IsSamplerState(type) || !value) return D3DERR_INVALIDCALL;
    *value = state_.samplerStates[sampler][type];
    return D3D_OK;
}

HRESULT Device::SetSoftwareVertexProcessing(BOOL software) {
    if (HRESULT hr = SeamCall("SetSoftwareVertexProcessing", {double(software)})) return hr;
    // Only a mixed device switches; the others keep the processing they were made with.
    const bool wanted = software != FALSE;
    if (!(behaviour_ & D3DCREATE_MIXED_VERTEXPROCESSING) && wanted != (state_.softwareVertexProcessing != FALSE))
        return D3DERR_INVALIDCALL;
    // Asking for the mode already in force gets here on a device of any kind. No dirty bit is
    // raised.
    state_.softwareVertexProcessing = wanted ? TRUE : FALSE;
    return D3D_OK;
}

BOOL Device::GetSoftwareVertexProcessing() { return state_.softwareVertexProcessing; }

HRESULT Device::SetFVF(DWORD fvf) {
    if (HRESULT hr = SeamCall("SetFVF", {double(fvf)})) return hr;
    if (state_.fvf == fvf) return D3D_OK;
    state_.fvf = fvf;
    // Decoded once here rather than at each draw. A format that does not decode is still stored
    // and returned by GetFVF, and the call succeeds; layoutValid_ then makes CheckDraw refuse the
    // draws.
    layoutValid_ = DecodeVertexLayout(fvf, &layout_);
    return D3D_OK;
}

HRESULT Device::GetFVF(DWORD* fvf) {
    if (!fvf) return D3DERR_INVALIDCALL;
    *fvf = state_.fvf;
    return D3D_OK;
}

// Only stream 0 can be set. The offset is taken as given, since the draws check it against the
// buffer's length; offset and stride are updated even when the buffer stays the same.
HRESULT Device::SetStreamSource(UINT streamNumber, IDirect3DVertexBuffer9* streamData, UINT offsetInBytes,
                                UINT stride) {
    if (HRESULT hr = SeamCall("SetStreamSource",
                              {double(streamNumber), SeamPointer(streamData), double(offsetInBytes), double(stride)}))
        return hr;
    if (streamNumber != 0 || stride > kMaxStreamStride) return D3DERR_INVALIDCALL;
    if (static_cast<IDirect3DVertexBuffer9*>(state_.stream) != streamData) {
        VertexBuffer* ours = dynamic_cast<VertexBuffer*>(streamData);
        if (streamData && (!ours || ours->OwnerDevice() != this)) return D3DERR_INVALIDCALL;
        Rebind(state_.stream, ours);
    }
    state_.streamOffset = offsetInBytes;
    state_.streamStride = stride;
    return D3D_OK;
}

HRESULT Device::GetStreamSource(UINT streamNumber, IDirect3DVertexBuffer9** streamData, UINT* offsetInBytes,
                                UINT* stride) {
    if (streamNumber != 0 || !streamData || !offsetInBytes || !stride) return D3DERR_INVALIDCALL;
    *streamData = state_.stream;
    if (*streamData) (*streamData)->AddRef();
    *offsetInBytes = state_.streamOffset;
    *stride = state_.streamStride;
    return D3D_OK;
}

HRESULT Device::SetIndices(IDirect3DIndexBuffer9* indexData) {
    if (HRESULT hr = SeamCall("SetIndices", {SeamPointer(indexData)})) return hr;
    if (static_cast<IDirect3DIndexBuffer9*>(state_.indices) == indexData) return D3D_OK;
    IndexBuffer* ours = dynamic_cast<IndexBuffer*>(indexData);
    if (indexData && (!ours || ours->OwnerDevice() != this)) return D3DERR_INVALIDCALL;
    Rebind(state_.indices, ours);
    return D3D_OK;
}

HRESULT Device::GetIndices(IDirect3DIndexBuffer9** indexData) {
    if (!indexData) return D3DERR_INVALIDCALL;
    *indexData = state_.indices;
    if (*indexData) (*indexData)->AddRef();
    return D3D_OK;
}

// Common checks of the three draw calls, given the stride each one uses. They need SetFVF to have
// stored a format that decodes. A stride wider than the layout is fine and leaves unused bytes
// between vertices.
HRESULT Device::CheckDraw(D3DPRIMITIVETYPE type, UINT primitiveCount, UINT stride) const {
    if (primitiveCount == 0 || ElementCount(type, primitiveCount) == 0 || !layoutValid_ || stride < layout_.size)
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT Device::DrawPrimitive(D3DPRIMITIVETYPE primitiveType, UINT startVertex, UINT primitiveCount) {
    if (HRESULT hr = SeamCall("DrawPrimitive", {double(primitiveType), double(startVertex), double(primitiveCount)}))
        return hr;
    if (!state_.stream) return D3DERR_INVALIDCALL;
    if (HRESULT hr = CheckDraw(primitiveType, primitiveCount, state_.streamStride)) return hr;
    const UINT count = ElementCount(primitiveType, primitiveCount);
    const BufferStorage& storage = state_.stream->Storage();
    // Bytes reached, in 64 bits: startVertex 4 and two listed triangles at stride 24 need (4 + 6)
    // * 24 = 240, so a 240-byte buffer with offset 0 just passes.
    if (uint64_t(state_.streamOffset) + (uint64_t(startVertex) + count) * state_.streamStride > storage.Length())
        return D3DERR_INVALIDCALL;
    DrawCall call{};
    call.type = primitiveType;
    call.primitiveCount = primitiveCount;
    call.fvf = state_.fvf;
    call.layout = &layout_;
    call.stride = state_.streamStride;
    // Points at the stream offset, not at the first vertex, which travels separately in
    // firstVertex.
    call.vertices = storage.Bytes() + state_.streamOffset;
    call.vertexBuffer = state_.stream;
    call.streamOffset = state_.streamOffset;
    call.firstVertex = INT(startVertex);
    call.vertexCount = count;
    renderer_->Draw(state_, call);
    return D3D_OK;
}

// Checks the bindings, then type and stride, then the index range within the index buffer, and
// last the vertices those indexes name. ChunkCulling::Measure reads vertices without checks of its
// own and depends on this.
HRESULT Device::DrawIndexedPrimitive(D3DPRIMITIVETYPE primitiveType, INT baseVertexIndex, UINT minVertexIndex,
                                     UINT numVertices, UINT startIndex, UINT primitiveCount) {
    if (HRESULT hr =
            SeamCall("DrawIndexedPrimitive", {double(primitiveType), double(baseVertexIndex), double(minVertexIndex),
                                              double(numVertices), double(startIndex), double(primitiveCount)}))
        return hr;
    if (!state_.stream || !state_.indices || numVertices == 0) return D3DERR_INVALIDCALL;
    if (HRESULT hr = CheckDraw(primitiveType, primitiveCount, state_.streamStride)) return hr;
    const UINT indexCount = ElementCount(primitiveType, primitiveCount);
    const BufferStorage& indexStorage = state_.indices->Storage();
    const UINT indexSize = state_.indices->IndexSize();
    if ((uint64_t(startIndex) + indexCount) * indexSize > indexStorage.Length()) return D3DERR_INVALIDCALL;

    // Every index must name a vertex inside the stream.
    const BufferStorage& vertexStorage = state_.stream->Storage();
    // Without this the unsigned subtraction below would wrap to a huge vertex count.
    if (state_.streamOffset > vertexStorage.Length()) return D3DERR_INVALIDCALL;
    // Whole vertices only: 1000 bytes, offset 40 and stride 32 leave 960 / 32 = 30, numbered 0 to
    // 29.
    const int64_t available = (vertexStorage.Length() - state_.streamOffset) / state_.streamStride;
    // Every index of the buffer inside the stream: no need to look at each one.
    uint32_t maxIndex = 0;
    // With those 30 vertices, base 5 and a maximum of 24 reach vertex 29 and pass at once. The
    // maximum covers the whole buffer, so a larger one proves nothing about this draw's range and
    // the loop below decides; a negative base goes there too.
    const bool inside =
        baseVertexIndex >= 0 && state_.indices->MaxIndex(&maxIndex) && int64_t(baseVertexIndex) + maxIndex < available;
    for (UINT i = 0; !inside && i < indexCount; ++i) {
        // Base -10 with index 12 names vertex 2; with index 9 it names vertex -1, which is
        // refused.
        const int64_t vertex = int64_t(baseVertexIndex) + state_.indices->Index(size_t(startIndex) + i);
        if (vertex < 0 || vertex >= available) return D3DERR_INVALIDCALL;
    }

    DrawCall call{};
    call.type = primitiveType;
    call.primitiveCount = primitiveCount;
    call.fvf = state_.fvf;
    call.layout = &layout_;
    call.stride = state_.streamStride;
    call.vertices = vertexStorage.Bytes() + state_.streamOffset;
    call.vertexBuffer = state_.stream;
    call.streamOffset = state_.streamOffset;
    call.firstVertex = baseVertexIndex;
    call.vertexCount = numVertices;
    call.indexBuffer = state_.indices;
    call.startIndex = startIndex;
    call.indexCount = indexCount;
    // minVertexIndex and numVertices are passed on as given; the checks above look at the actual
    // indexes.
    call.minIndex = minVertexIndex;
    call.numVertices = numVertices;
    renderer_->Draw(state_, call);
    return D3D_OK;
}

// Draws from the caller's own memory, whose length is unknown here, so the program must supply
// enough bytes for the vertex count and stride. The call carries no vertex buffer, and its vertex
// pointer may go stale once this method returns.
HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE primitiveType, UINT primitiveCount, const void* vertexStreamZeroData,
                                UINT vertexStreamZeroStride) {
    if (HRESULT hr = SeamCall("DrawPrimitiveUP", {double(primitiveType), double(primitiveCount),
                                                  SeamPointer(vertexStreamZeroData), double(vertexStreamZeroStride)}))
        return hr;
    if (!vertexStreamZeroData) return D3DERR_INVALIDCALL;
    if (HRESULT hr = CheckDraw(primitiveType, primitiveCount, vertexStreamZeroStride)) return hr;
    DrawCall call{};
    call.type = primitiveType;
    call.primitiveCount = primitiveCount;
    call.fvf = state_.fvf;
    call.layout = &layout_;
    call.stride = vertexStreamZeroStride;
    call.vertices = static_cast<const unsigned char*>(vertexStreamZeroData);
    call.vertexCount = ElementCount(primitiveType, primitiveCount);
    renderer_->Draw(state_, call);
    // Afterwards stream 0 is unset.
    Rebind(state_.stream, static_cast<VertexBuffer*>(nullptr));
    // Reached only by an accepted draw; a refused one leaves the bound stream untouched.
    state_.streamOffset = 0;
    state_.streamStride = 0;
    return D3D_OK;
}

HRESULT Device::CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9** query) {
    if (HRESULT hr = SeamCall("CreateQuery", {double(type)})) return hr;
    // Only event queries can be made. The type is checked before the pointer, so a null query
    // serves as a probe for support and creates nothing.
    if (type != D3DQUERYTYPE_EVENT) return D3DERR_NOTAVAILABLE;
    if (!query) return D3D_OK;
    *query = new (std::nothrow) Query(this);
    return *query ? D3D_OK : E_OUTOFMEMORY;
}

}  // namespace platform
