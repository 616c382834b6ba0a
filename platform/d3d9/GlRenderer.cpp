#include "d3d9/GlRenderer.h"

namespace platform {

std::unique_ptr<Renderer> GlRenderer::Create(SDL_Window*, const D3DPRESENT_PARAMETERS&) { return nullptr; }

}  // namespace platform
