/*
 * Builds the device through the platform's factory and hands the same pointer to every caller.
 */
#include "FuzzDevice.h"

#include <cstdio>
#include <cstdlib>

#include "d3d9/DeviceFactory.h"

IDirect3DDevice9* FuzzDevice() {
    // A static local is initialised once, even with several threads. No reference is added for the
    // caller, who must not release the device.
    static IDirect3DDevice9* const device = [] {
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 800;
        parameters.BackBufferHeight = 600;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.Windowed = TRUE;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D16;
        IDirect3DDevice9* made = nullptr;
        if (FAILED(platform::MakeDevice(platform::RendererKind::Null, nullptr, nullptr,
                                        D3DCREATE_SOFTWARE_VERTEXPROCESSING, parameters, &made))) {
            // Ends the process, so callers needn't check for null.
            std::fprintf(stderr, "FuzzDevice: no null-renderer device\n");
            std::abort();
        }
        return made;
    }();
    return device;
}
