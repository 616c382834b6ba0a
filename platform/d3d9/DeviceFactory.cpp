/*
 * Builds a device in two steps, first the renderer and then the Device that takes ownership of it.
 * The result pointer is cleared at the start, so a failed call leaves null behind.
 */
#include "d3d9/DeviceFactory.h"

#include "d3d9/Device.h"
#include "d3d9/GlRenderer.h"
#include "d3d9/NullRenderer.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace platform {

// Only the exact text "null" counts: an unset variable or "Null" gives OpenGL.
RendererKind RendererFromEnvironment() {
    const char* value = std::getenv("VELMORIA_RENDERER");
    return value && std::strcmp(value, "null") == 0 ? RendererKind::Null : RendererKind::OpenGl;
}

HRESULT MakeDevice(RendererKind kind, HWND window, SDL_Window* sdlWindow, DWORD behaviour,
                   const D3DPRESENT_PARAMETERS& parameters, IDirect3DDevice9** device) {
    *device = nullptr;
    std::unique_ptr<Renderer> renderer;
    if (kind == RendererKind::Null) {
        // Without exceptions, a failed allocation can be returned as an HRESULT.
        renderer.reset(new (std::nothrow) NullRenderer);
        if (!renderer) return E_OUTOFMEMORY;
    } else {
        if (!sdlWindow) return D3DERR_INVALIDCALL;
        renderer = GlRenderer::Create(sdlWindow, parameters);
        if (!renderer) return D3DERR_NOTAVAILABLE;
    }
    Device* made = new (std::nothrow) Device(std::move(renderer), window, parameters, behaviour);
    if (!made) return E_OUTOFMEMORY;
    *device = made;
    return D3D_OK;
}

}  // namespace platform
