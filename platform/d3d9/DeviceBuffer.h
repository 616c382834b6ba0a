// A vertex or index buffer: its description and its bytes in CPU memory, handed to the
// renderer when an unlock ends the writes.
#pragma once

#include "com/ComObject.h"
#include "d3d9/BufferStorage.h"
#include "d3d9/DeviceResource.h"
#include "d3d9/Seam.h"

#include <d3d9.h>

#include <cstdint>
#include <cstring>

namespace platform {

// Tells the device's renderer that [begin, end) of the buffer changed.
void BufferWritten(DeviceResource& resource, UINT begin, UINT end);
// The device's pool for the bytes of small buffers; null when it has none.
BlockPool* BufferPool(DeviceResource& resource);

template <class Interface, class Desc>
class DeviceBuffer : public ComObject<Interface>, public DeviceResource {
public:
    DeviceBuffer(Device* device, const Desc& desc, const char* lockName, const char* unlockName)
        : DeviceResource(device, desc.Type), desc_(desc), lockName_(lockName), unlockName_(unlockName) {}

    bool Init() { return storage_.Init(desc_.Size, BufferPool(*this)); }

    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override {
        if (HRESULT hr = SeamCall(lockName_, {SeamPointer(this), double(offset), double(size), double(flags)}))
            return hr;
        return storage_.Lock(offset, size, data, flags);
    }
    HRESULT Unlock() override {
        if (HRESULT hr = SeamCall(unlockName_, {SeamPointer(this)})) return hr;
        bool written;
        UINT begin, end;
        HRESULT hr = storage_.Unlock(&written, &begin, &end);
        if (written) BufferWritten(*this, begin, end);
        return hr;
    }
    HRESULT GetDesc(Desc* desc) override {
        if (!desc) return D3DERR_INVALIDCALL;
        *desc = desc_;
        return D3D_OK;
    }
    HRESULT GetDevice(IDirect3DDevice9** device) override { return GetOwnerDevice(device); }
    D3DRESOURCETYPE GetType() override { return desc_.Type; }

    const Desc& Description() const { return desc_; }
    const BufferStorage& Storage() const { return storage_; }

private:
    Desc desc_;
    const char* lockName_;
    const char* unlockName_;
    BufferStorage storage_;
};

class VertexBuffer final : public DeviceBuffer<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC> {
public:
    VertexBuffer(Device* device, const D3DVERTEXBUFFER_DESC& desc)
        : DeviceBuffer(device, desc, "VertexBuffer::Lock", "VertexBuffer::Unlock") {}
};

class IndexBuffer final : public DeviceBuffer<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC> {
public:
    IndexBuffer(Device* device, const D3DINDEXBUFFER_DESC& desc)
        : DeviceBuffer(device, desc, "IndexBuffer::Lock", "IndexBuffer::Unlock") {}

    UINT IndexSize() const { return Description().Format == D3DFMT_INDEX32 ? 4 : 2; }
    // The index at a position of the buffer, which the caller keeps inside it.
    uint32_t Index(size_t position) const {
        uint32_t index = 0;  // a 16-bit index fills the low half: the bytes are little-endian
        std::memcpy(&index, Storage().Bytes() + position * IndexSize(), IndexSize());
        return index;
    }
    // The largest index of the whole buffer; false while a lock is open.
    bool MaxIndex(uint32_t* max) const;

private:
    mutable bool maxKnown_ = false;
    mutable UINT maxGeneration_ = 0;
    mutable uint32_t max_ = 0;
};

}  // namespace platform
