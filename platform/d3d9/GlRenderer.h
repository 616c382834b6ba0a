// Draws with OpenGL 3.3 core: D3D9's fixed-function pipeline in one shader program, into an
// off-screen back buffer that Present blits to the window.
#pragma once

#include "d3d9/Renderer.h"

#include <memory>

struct SDL_Window;

namespace platform {

class GlRenderer final : public Renderer {
public:
    // Null when no OpenGL 3.3 core context can be made on the window.
    static std::unique_ptr<Renderer> Create(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters);
};

}  // namespace platform
