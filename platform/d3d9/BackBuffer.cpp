/*
 * Checks that the device is this platform's own, then flushes its renderer before reading the
 * pixels.
 */
#include "d3d9/BackBuffer.h"

#include "d3d9/Device.h"

namespace platform {

bool ReadBackBuffer(IDirect3DDevice9* device, std::vector<uint32_t>& argb) {
    Device* ours = dynamic_cast<Device*>(device);
    if (!ours) return false;
    ours->GetRenderer().Flush();
    return ours->GetRenderer().ReadBackBuffer(argb);
}

}  // namespace platform
