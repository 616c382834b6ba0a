// What the device hands to the drawing back end. The device has checked every argument.
#pragma once

#include "d3d9/DeviceState.h"
#include "d3d9/VertexLayout.h"

#include <cstdint>
#include <vector>

namespace platform {

class DeviceResource;

struct DrawCall {
    D3DPRIMITIVETYPE type;
    UINT primitiveCount;
    DWORD fvf;
    const VertexLayout* layout;
    UINT stride;
    // Vertex 0 of the stream: the buffer's bytes at the stream offset, or the caller's array.
    const unsigned char* vertices;
    VertexBuffer* vertexBuffer;  // null for DrawPrimitiveUP
    UINT streamOffset;
    // Non-indexed: the first vertex and the count; indexed: the base vertex added to each index.
    INT firstVertex;
    UINT vertexCount;
    // Indexed draws only (indexCount 0 otherwise).
    IndexBuffer* indexBuffer;
    UINT startIndex;
    UINT indexCount;
    UINT minIndex;
    UINT numVertices;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void Clear(const DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color,
                       float z) = 0;
    // The renderer clears state.dirty as it takes the changes.
    virtual void Draw(DeviceState& state, const DrawCall& draw) = 0;
    // Everything drawn so far reaches the back buffer.
    virtual void Flush() = 0;
    // Flushes, then waits until the back end has done everything drawn so far.
    virtual void Finish() = 0;
    virtual HRESULT Present() = 0;

    virtual void BufferWritten(DeviceResource& buffer, UINT begin, UINT end) = 0;
    virtual void TextureWritten(Texture& texture, UINT level) = 0;
    virtual void ResourceReleased(DeviceResource& resource) = 0;

    // The back buffer as A8R8G8B8 rows from the top; false when this renderer keeps none.
    virtual bool ReadBackBuffer(std::vector<uint32_t>& argb) = 0;
};

}  // namespace platform
