/*
 * Creates zero-filled, fixed-size buffers and hands them out through the D3DX entry point, which
 * turns a failed allocation into an error code.
 */
#include "d3dx9/mesh/Buffer.h"

#include <d3dx9.h>

#include <new>

namespace platform {

Buffer* Buffer::Create(DWORD size) {
    // A size of 0 still allocates one byte, so the pointer is not null, while the buffer reports
    // size 0.
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[size > 0 ? size : 1]());
    if (!data) return nullptr;
    return new (std::nothrow) Buffer(std::move(data), size);
}

}  // namespace platform

HRESULT WINAPI D3DXCreateBuffer(DWORD numBytes, LPD3DXBUFFER* buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = platform::Buffer::Create(numBytes);
    return *buffer ? D3D_OK : E_OUTOFMEMORY;
}
