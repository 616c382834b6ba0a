// The Direct3D 9 device: keeps every state, checks every argument and hands draws to a renderer.
#pragma once

#include "com/ComObject.h"
#include "d3d9/DeviceState.h"
#include "d3d9/Renderer.h"
#include "d3d9/VertexLayout.h"

#include <d3d9.h>

#include <cstdint>
#include <memory>

namespace platform {

// Pointers and references are enough for these two in this header, so it does without their
// definitions.
class BlockPool;
class DeviceResource;

// Implements IDirect3DDevice9 on top of a Renderer that it owns. Resources add themselves through
// Link when they are built and leave through Unlink when destroyed; in between they use the device
// to reach the renderer and the buffer pool.
class Device final : public ComObject<IDirect3DDevice9> {
public:
    // Takes the renderer; the device window may be null (no window, nothing to present to).
    Device(std::unique_ptr<Renderer> renderer, HWND window, const D3DPRESENT_PARAMETERS& parameters, DWORD behaviour);
    // A resource can outlive the device and tests its own device_ for null, so that pointer has to
    // be cleared before the device is gone. Otherwise ~DeviceResource would call Unlink on freed
    // memory.
    ~Device() override;

    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, HANDLE* sharedHandle) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** vertexBuffer,
                               HANDLE* sharedHandle) override;
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** indexBuffer, HANDLE* sharedHandle) override;

    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                    const RGNDATA* dirtyRegion) override;

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    HRESULT GetMaterial(D3DMATERIAL9* material) override;
    HRESULT SetLight(DWORD index, const D3DLIGHT9* light) override;
    HRESULT GetLight(DWORD index, D3DLIGHT9* light) override;
    HRESULT LightEnable(DWORD index, BOOL enable) override;
    HRESULT GetLightEnable(DWORD index, BOOL* enable) override;

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
    // Getters that return an interface follow the COM rule: the pointer carries a reference that
    // the caller must release.
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override;
    HRESULT SetSoftwareVertexProcessing(BOOL software) override;
    BOOL GetSoftwareVertexProcessing() override;

    HRESULT SetFVF(DWORD fvf) override;
    HRESULT GetFVF(DWORD* fvf) override;
    // FillDeviceCaps reports a single stream and strides up to kMaxStreamStride, so stream 0 is
    // the only one a program can count on.
    HRESULT SetStreamSource(UINT streamNumber, IDirect3DVertexBuffer9* streamData, UINT offsetInBytes,
                            UINT stride) override;
    HRESULT GetStreamSource(UINT streamNumber, IDirect3DVertexBuffer9** streamData, UINT* offsetInBytes,
                            UINT* stride) override;
    HRESULT SetIndices(IDirect3DIndexBuffer9* indexData) override;
    HRESULT GetIndices(IDirect3DIndexBuffer9** indexData) override;

    HRESULT DrawPrimitive(D3DPRIMITIVETYPE primitiveType, UINT startVertex, UINT primitiveCount) override;
    // baseVertexIndex is added to each index before the vertex is fetched and may be negative:
    // index 5 with a base of 100 reads vertex 105. startIndex counts indices, not bytes.
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE primitiveType, INT baseVertexIndex, UINT minVertexIndex,
                                 UINT numVertices, UINT startIndex, UINT primitiveCount) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE primitiveType, UINT primitiveCount, const void* vertexStreamZeroData,
                            UINT vertexStreamZeroStride) override;

    HRESULT CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9** query) override;

    // For the resources and the back-buffer read-back.
    Renderer& GetRenderer() { return *renderer_; }
    // Runs inside the DeviceResource constructor, before the buffer around it is built, so only
    // the DeviceResource part may be used here. The same holds for Unlink, which runs after the
    // buffer's own members are destroyed.
    void Link(DeviceResource& resource);
    void Unlink(DeviceResource& resource);
    void TextureWritten(Texture& texture, UINT level) { renderer_->TextureWritten(texture, level); }
    BlockPool* BufferPool() const { return bufferPool_; }

private:
    // Stores a state value; a changed one marks its part of the state dirty.
    HRESULT StoreState(DWORD& slot, DWORD value, uint32_t dirtyBit);
    void ReleaseBindings();
    HRESULT CheckDraw(D3DPRIMITIVETYPE type, UINT primitiveCount, UINT stride) const;

    // Declared first and so destroyed last of the members. The rendererName and rendererArray of a
    // resource belong to this renderer and mean nothing without it.
    std::unique_ptr<Renderer> renderer_;
    HWND window_;
    D3DPRESENT_PARAMETERS parameters_;
    DWORD behaviour_;
    // Needs ResetDeviceState before use, since zeros are not the defaults: D3DRS_LIGHTING, for
    // one, starts as TRUE.
    DeviceState state_;
    VertexLayout layout_{};
    // Starts false so that the zeroed layout_ is not taken for a real vertex layout.
    bool layoutValid_ = false;
    // A flag is enough, because Direct3D 9 scenes do not nest.
    bool inScene_ = false;
    // Head of a list threaded through previous_ and next_ of the resources, which is why Device is
    // their friend. It is a plain pointer and owns none of them.
    DeviceResource* resources_ = nullptr;
    BlockPool* bufferPool_;  // null when it could not be made: buffers take heap memory
};

}  // namespace platform
