// The link between a resource and the device that made it. The device outlives none of
// its resources: when it goes first, the resources stay usable in CPU memory alone.
#pragma once

#include <d3d9.h>

#include <cstdint>

namespace platform {

class Device;

class DeviceResource {
public:
    DeviceResource(const DeviceResource&) = delete;
    DeviceResource& operator=(const DeviceResource&) = delete;

    // The device, or null once it has been destroyed.
    Device* OwnerDevice() const { return device_; }
    D3DRESOURCETYPE Kind() const { return kind_; }

    // The renderer's own objects for this resource (0 while it has none), and what the
    // vertex array was set up for.
    uint32_t rendererName = 0;
    uint32_t rendererArray = 0;
    uint64_t rendererKey = 0;

protected:
    DeviceResource(Device* device, D3DRESOURCETYPE kind);
    ~DeviceResource();

    HRESULT GetOwnerDevice(IDirect3DDevice9** device);

private:
    friend class Device;

    Device* device_;
    D3DRESOURCETYPE kind_;
    DeviceResource* previous_ = nullptr;
    DeviceResource* next_ = nullptr;
};

}  // namespace platform
