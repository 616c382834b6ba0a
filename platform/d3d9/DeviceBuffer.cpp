/*
 * Connects buffers to the renderer and block pool of their device, and remembers the largest index
 * of an index buffer.
 */
#include "d3d9/DeviceBuffer.h"

#include <algorithm>

#include "d3d9/Device.h"

namespace platform {

void BufferWritten(DeviceResource& resource, UINT begin, UINT end) {
    // Once the device is gone there is no renderer to tell.
    if (Device* device = resource.OwnerDevice()) device->GetRenderer().BufferWritten(resource, begin, end);
}

BlockPool* BufferPool(DeviceResource& resource) {
    Device* device = resource.OwnerDevice();
    return device ? device->BufferPool() : nullptr;
}

bool IndexBuffer::MaxIndex(uint32_t* max) const {
    const BufferStorage& storage = Storage();
    if (storage.Locked()) return false;
    // Scans again only if the storage's generation has moved on since the last scan; a buffer too
    // short for one index gives 0.
    if (!maxKnown_ || maxGeneration_ != storage.Generation()) {
        const UINT count = storage.Length() / IndexSize();
        uint32_t largest = 0;
        for (UINT i = 0; i < count; ++i) largest = std::max(largest, Index(i));
        max_ = largest;
        maxGeneration_ = storage.Generation();
        maxKnown_ = true;
    }
    *max = max_;
    return true;
}

}  // namespace platform
