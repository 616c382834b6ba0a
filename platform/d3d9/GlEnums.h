// Direct3D 9 state values in OpenGL terms.
#pragma once

#include <d3d9.h>
#include <epoxy/gl.h>

namespace platform {

GLenum GlBlendFactor(DWORD blend);
GLenum GlBlendOperation(DWORD operation);
GLenum GlCompare(DWORD compare);
GLenum GlAddress(DWORD address);
GLenum GlPrimitive(D3DPRIMITIVETYPE type);
// The minification filter of a MINFILTER and MIPFILTER pair.
GLenum GlMinFilter(DWORD minFilter, DWORD mipFilter);
GLenum GlMagFilter(DWORD magFilter);

}  // namespace platform
