// The one set of capabilities every device here has.
#pragma once

#include <d3d9.h>

namespace platform {

void FillDeviceCaps(D3DCAPS9* caps);

}  // namespace platform
