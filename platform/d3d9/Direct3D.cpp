/*
 * Creates the Direct3D 9 factory object and, through it, devices. Direct3DCreate9 hands out a
 * Direct3D, whose CreateDevice checks the arguments, finds the SDL window behind the HWND,
 * completes a copy of the presentation parameters and passes it to MakeDevice. Both ask SeamCall
 * first, and a non-zero result ends the call there.
 */
#include "d3d9/Direct3D.h"

#include "d3d9/DeviceCaps.h"
#include "d3d9/DeviceFactory.h"
#include "d3d9/Seam.h"
#include "win32/Window.h"

#include <new>

namespace platform {

namespace {

// A format outside this list, such as D3DFMT_D24FS8, makes CreateDevice refuse an automatic depth
// buffer.
bool IsDepthFormat(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D32:
    case D3DFMT_D15S1:
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
    case D3DFMT_D16: return true;
    default: return false;
    }
}

}  // namespace

Direct3D::~Direct3D() { SeamCall("Direct3D::~Direct3D", {}); }

HRESULT Direct3D::GetDeviceCaps(UINT adapter, D3DDEVTYPE deviceType, D3DCAPS9* caps) {
    if (adapter != D3DADAPTER_DEFAULT || !caps) return D3DERR_INVALIDCALL;
    if (deviceType != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
    FillDeviceCaps(caps);
    return D3D_OK;
}

HRESULT Direct3D::CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviorFlags,
                               D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) {
    // Runs before the output pointer is touched, so a failure here leaves *device as the caller
    // had it.
    if (HRESULT hr = SeamCall("Direct3D::CreateDevice",
                              {double(adapter), double(deviceType), SeamPointer(focusWindow), double(behaviorFlags)},
                              parameters, parameters ? sizeof *parameters : 0))
        return hr;
    if (!device) return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (!parameters || adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
    // Only the hardware device exists here; there is no reference rasterizer.
    if (deviceType != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
    // Exactly one of the three flags must be set: none gives 0 and software with hardware gives a
    // sum, and neither equals a single flag.
    const DWORD processing = behaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING |
                                              D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING);
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && processing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
        processing != D3DCREATE_MIXED_VERTEXPROCESSING)
        return D3DERR_INVALIDCALL;
    // D3DSWAPEFFECT_DISCARD is 1, so a zero-filled structure is refused.
    if (parameters->BackBufferCount > D3DPRESENT_BACK_BUFFERS_MAX || parameters->SwapEffect < D3DSWAPEFFECT_DISCARD ||
        parameters->SwapEffect > D3DSWAPEFFECT_COPY ||
        (parameters->EnableAutoDepthStencil && !IsDepthFormat(parameters->AutoDepthStencilFormat)))
        return D3DERR_INVALIDCALL;

    const HWND window = parameters->hDeviceWindow ? parameters->hDeviceWindow : focusWindow;
    SDL_Window* sdlWindow = SdlWindowOf(window);
    if (!sdlWindow) return D3DERR_INVALIDCALL;

    // The parameters are also an output: zero sizes take the client area, the rest their defaults.
    D3DPRESENT_PARAMETERS completed = *parameters;
    // Each zero side is filled on its own: 0 x 480 in an 800 x 600 client area becomes 800 x 480.
    // An empty client area fails.
    if (completed.BackBufferWidth == 0 || completed.BackBufferHeight == 0) {
        int width = 0, height = 0;
        if (!ClientSizeOf(window, &width, &height) || width <= 0 || height <= 0) return D3DERR_INVALIDCALL;
        if (completed.BackBufferWidth == 0) completed.BackBufferWidth = UINT(width);
        if (completed.BackBufferHeight == 0) completed.BackBufferHeight = UINT(height);
    }
    if (completed.BackBufferCount == 0) completed.BackBufferCount = 1;
    if (completed.BackBufferFormat == D3DFMT_UNKNOWN) completed.BackBufferFormat = D3DFMT_X8R8G8B8;

    HRESULT hr = MakeDevice(RendererFromEnvironment(), window, sdlWindow, behaviorFlags, completed, device);
    // Written back only on success, so after a failure the caller still has its own values.
    if (hr == D3D_OK) *parameters = completed;
    return hr;
}

}  // namespace platform

IDirect3D9* WINAPI Direct3DCreate9(UINT sdkVersion) {
    if (platform::SeamCall("Direct3DCreate9", {double(sdkVersion)}) != D3D_OK) return nullptr;
    if (sdkVersion != D3D_SDK_VERSION) return nullptr;
    return new (std::nothrow) platform::Direct3D;
}
