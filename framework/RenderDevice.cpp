/*
 * Owns the Direct3D 9 factory and device of one window and forwards the frame calls to the device.
 * The order is Create, SetPresentParameters, then CreateDevice, which reads the stored parameters;
 * clearing, scenes and presenting follow. Without a device, the forwarding calls return
 * D3DERR_INVALIDCALL instead of failing on a null pointer.
 */
#include "RenderDevice.h"

RenderDevice::RenderDevice(HWND window) : window(window), factory(nullptr), device(nullptr), presentParameters() {}

int RenderDevice::Create() {
    if (factory) factory->Release();
    factory = Direct3DCreate9(D3D_SDK_VERSION);
    return factory ? 0 : -1;
}

int RenderDevice::SetPresentParameters(UINT width, UINT height, D3DFORMAT format, UINT backBufferCount,
                                       D3DMULTISAMPLE_TYPE multiSampleType, DWORD multiSampleQuality,
                                       D3DSWAPEFFECT swapEffect, int windowed, BOOL enableAutoDepthStencil,
                                       D3DFORMAT autoDepthStencilFormat, DWORD flags, UINT fullScreenRefreshRate,
                                       UINT presentationInterval) {
    // Only exactly 1 means windowed; any other value, 2 included, asks for full screen with the
    // given format. D3DFMT_UNKNOWN lets a windowed back buffer take the current display format.
    if (windowed == 1) {
        presentParameters.BackBufferFormat = D3DFMT_UNKNOWN;
        presentParameters.Windowed = TRUE;
    } else {
        presentParameters.BackBufferFormat = format;
        presentParameters.Windowed = FALSE;
    }
    presentParameters.BackBufferWidth = width;
    presentParameters.BackBufferHeight = height;
    presentParameters.BackBufferCount = backBufferCount;
    presentParameters.MultiSampleType = multiSampleType;
    presentParameters.MultiSampleQuality = multiSampleQuality;
    presentParameters.SwapEffect = swapEffect;
    presentParameters.hDeviceWindow = window;
    presentParameters.EnableAutoDepthStencil = enableAutoDepthStencil;
    presentParameters.AutoDepthStencilFormat = autoDepthStencilFormat;
    presentParameters.Flags = flags;
    presentParameters.FullScreen_RefreshRateInHz = fullScreenRefreshRate;
    presentParameters.PresentationInterval = presentationInterval;
    return 0;
}

// Tries up to three device kinds in the caller's order and stops at the first that works. For 3,
// 0, 1 it tries the reference device, skips 0, then tries hardware vertex processing; kindUsed
// receives the winner, or 0 if none worked.
int RenderDevice::CreateDevice(BYTE kind1, BYTE kind2, BYTE kind3, BYTE* kindUsed) {
    struct Kind {
        D3DDEVTYPE deviceType;
        DWORD behaviourFlags;
    };
    static const Kind kinds[] = {
        {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
        {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
        {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
    };
    const BYTE order[3] = {kind1, kind2, kind3};
    if (factory) {
        for (BYTE kind : order) {
            if (kind < 1 || kind > 3) continue;
            // Kinds count from 1 and the table from 0, so kind 2 reads kinds[1]; the range check
            // above keeps the index within 0 to 2.
            const Kind& k = kinds[kind - 1];
            if (TryCreateDevice(D3DADAPTER_DEFAULT, k.deviceType, k.behaviourFlags) == D3D_OK) {
                if (kindUsed) *kindUsed = kind;
                return 0;
            }
        }
        // After all kinds fail the factory is gone too, so another CreateDevice gives -1 until
        // Create has run again.
        factory->Release();
        factory = nullptr;
    }
    if (kindUsed) *kindUsed = 0;
    return -1;
}

HRESULT RenderDevice::TryCreateDevice(UINT adapter, D3DDEVTYPE deviceType, DWORD behaviourFlags) {
    if (!factory) return D3DERR_INVALIDCALL;
    // The old device goes before the attempt, so a failed attempt leaves none, and pointers taken
    // from GetDevice earlier must not be used afterwards.
    if (device) {
        device->Release();
        device = nullptr;
    }
    return factory->CreateDevice(adapter, deviceType, window, behaviourFlags, &presentParameters, &device);
}

// No reference is added, so the caller must not release the pointer unless it adds its own.
IDirect3DDevice9* RenderDevice::GetDevice() { return device; }

HRESULT RenderDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    return device ? device->SetRenderState(state, value) : D3DERR_INVALIDCALL;
}

HRESULT RenderDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    return device ? device->SetTextureStageState(stage, type, value) : D3DERR_INVALIDCALL;
}

HRESULT RenderDevice::BeginScene() { return device ? device->BeginScene() : D3DERR_INVALIDCALL; }

HRESULT RenderDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
    return device ? device->Clear(count, rects, flags, color, z, stencil) : D3DERR_INVALIDCALL;
}

HRESULT RenderDevice::EndScene() { return device ? device->EndScene() : D3DERR_INVALIDCALL; }

HRESULT RenderDevice::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                              const RGNDATA* dirtyRegion) {
    return device ? device->Present(sourceRect, destRect, destWindowOverride, dirtyRegion) : D3DERR_INVALIDCALL;
}

void RenderDevice::Release() {
    // The device goes before the factory that made it; both pointers are nulled, so a second
    // Release does nothing.
    if (device) {
        device->Release();
        device = nullptr;
    }
    if (factory) {
        factory->Release();
        factory = nullptr;
    }
}
