#include "d3d9/DeviceBuffer.h"

#include "d3d9/Device.h"

namespace platform {

void BufferWritten(DeviceResource& resource, UINT begin, UINT end) {
    if (Device* device = resource.OwnerDevice()) device->GetRenderer().BufferWritten(resource, begin, end);
}

}  // namespace platform
