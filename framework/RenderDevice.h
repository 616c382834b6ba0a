// The Direct3D 9 factory and the one device of the game window, with its presentation parameters.
#pragma once

#include <d3d9.h>

class RenderDevice {
public:
    explicit RenderDevice(HWND window);

    // Releases an earlier factory; 0 when Direct3DCreate9 gave a new one, -1 when it gave none.
    int Create();
    // Fills all fourteen presentation parameters; windowed 1 means a window of the display's format.
    int SetPresentParameters(UINT width, UINT height, D3DFORMAT format, UINT backBufferCount,
                             D3DMULTISAMPLE_TYPE multiSampleType, DWORD multiSampleQuality, D3DSWAPEFFECT swapEffect,
                             int windowed, BOOL enableAutoDepthStencil, D3DFORMAT autoDepthStencilFormat, DWORD flags,
                             UINT fullScreenRefreshRate, UINT presentationInterval);
    // Tries the kinds in order (1 HAL with hardware vertex processing, 2 HAL with software,
    // 3 reference; others are skipped): 0 and the kind written back, or -1, kind 0 and no factory.
    int CreateDevice(BYTE kind1, BYTE kind2, BYTE kind3, BYTE* kindUsed);
    // Releases a device made earlier, then IDirect3D9::CreateDevice into the device member;
    // D3DERR_INVALIDCALL without a factory.
    HRESULT TryCreateDevice(UINT adapter, D3DDEVTYPE deviceType, DWORD behaviourFlags);
    // The device itself; no reference is added.
    IDirect3DDevice9* GetDevice();

    // The device methods of the same name, unchanged; D3DERR_INVALIDCALL without a device.
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    HRESULT BeginScene();
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil);
    HRESULT EndScene();
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride, const RGNDATA* dirtyRegion);

    // The device, then the factory; the presentation parameters stay.
    void Release();

private:
    HWND window;
    IDirect3D9* factory;
    IDirect3DDevice9* device;
    D3DPRESENT_PARAMETERS presentParameters;
};
