// A renderer that draws nothing: for tests of what is sent and for runs where no pixel matters.
#pragma once

#include "d3d9/Renderer.h"

namespace platform {

class NullRenderer final : public Renderer {
public:
    void Clear(const DeviceState&, DWORD, const D3DRECT*, DWORD, D3DCOLOR, float) override {}
    void Draw(DeviceState& state, const DrawCall&) override { state.dirty = 0; }
    void Flush() override {}
    void Finish() override {}
    HRESULT Present() override { return D3D_OK; }
    void BufferWritten(DeviceResource&, UINT, UINT) override {}
    void TextureWritten(Texture&, UINT) override {}
    void ResourceReleased(DeviceResource&) override {}
    bool ReadBackBuffer(std::vector<uint32_t>&) override { return false; }
};

}  // namespace platform
