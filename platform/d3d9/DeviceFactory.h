// Makes devices with the renderer the platform picks.
#pragma once

#include <d3d9.h>

struct SDL_Window;

namespace platform {

enum class RendererKind { OpenGl, Null };

// The environment variable VELMORIA_RENDERER=null picks the null renderer; OpenGL otherwise.
RendererKind RendererFromEnvironment();

// A device drawing on the window (its SDL window given too); without a window only the null
// renderer can be had. The parameters have been completed by the caller (sizes, formats, counts).
HRESULT MakeDevice(RendererKind kind, HWND window, SDL_Window* sdlWindow, DWORD behaviour,
                   const D3DPRESENT_PARAMETERS& parameters, IDirect3DDevice9** device);

}  // namespace platform
