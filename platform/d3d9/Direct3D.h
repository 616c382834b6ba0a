// The Direct3D 9 factory: one adapter, HAL devices on windows.
#pragma once

#include "com/ComObject.h"

#include <d3d9.h>

namespace platform {

// Reports one adapter and makes devices for it. It declares no fields of its own, so what a device
// needs comes from the CreateDevice arguments and the environment's choice of renderer.
class Direct3D final : public ComObject<IDirect3D9> {
public:
    ~Direct3D() override;

    UINT GetAdapterCount() override { return 1; }
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE deviceType, D3DCAPS9* caps) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* presentationParameters,
                         IDirect3DDevice9** returnedDeviceInterface) override;
};

}  // namespace platform
