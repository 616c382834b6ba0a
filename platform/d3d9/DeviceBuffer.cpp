#include "d3d9/DeviceBuffer.h"

#include <algorithm>
#include <cstring>

#include "d3d9/Device.h"

namespace platform {

void BufferWritten(DeviceResource& resource, UINT begin, UINT end) {
    if (Device* device = resource.OwnerDevice()) device->GetRenderer().BufferWritten(resource, begin, end);
}

BlockPool* BufferPool(DeviceResource& resource) {
    Device* device = resource.OwnerDevice();
    return device ? device->BufferPool() : nullptr;
}

bool IndexBuffer::MaxIndex(uint32_t* max) const {
    const BufferStorage& storage = Storage();
    if (storage.Locked()) return false;
    if (!maxKnown_ || maxGeneration_ != storage.Generation()) {
        const UINT size = IndexSize();
        const UINT count = storage.Length() / size;
        uint32_t largest = 0;
        for (UINT i = 0; i < count; ++i) {
            uint32_t index = 0;
            std::memcpy(&index, storage.Bytes() + size_t(i) * size, size);
            largest = std::max(largest, index);
        }
        max_ = largest;
        maxGeneration_ = storage.Generation();
        maxKnown_ = true;
    }
    *max = max_;
    return true;
}

}  // namespace platform
