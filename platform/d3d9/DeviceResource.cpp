/*
 * Puts a resource on its device's list when built and takes it off when destroyed, if the device
 * still exists.
 */
#include "d3d9/DeviceResource.h"

#include "d3d9/Device.h"
#include "d3d9/Seam.h"

namespace platform {

DeviceResource::DeviceResource(Device* device, D3DRESOURCETYPE kind) : device_(device), kind_(kind) {
    device_->Link(*this);
}

DeviceResource::~DeviceResource() {
    SeamCall("Resource::~Resource", {double(kind_)});
    if (device_) device_->Unlink(*this);
}

HRESULT DeviceResource::GetOwnerDevice(IDirect3DDevice9** device) {
    if (!device) return D3DERR_INVALIDCALL;
    *device = device_;
    // The caller's pointer is already null here.
    if (!device_) return D3DERR_INVALIDCALL;
    // This reference is the caller's to release.
    device_->AddRef();
    return D3D_OK;
}

}  // namespace platform
