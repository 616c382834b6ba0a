// Reads what a device has drawn, for tests and frame captures.
#pragma once

#include <d3d9.h>

#include <cstdint>
#include <vector>

namespace platform {

// The device's back buffer as A8R8G8B8 values, row by row from the top (width times height
// of the presentation parameters). False for a device whose renderer keeps no pixels.
bool ReadBackBuffer(IDirect3DDevice9* device, std::vector<uint32_t>& argb);

}  // namespace platform
