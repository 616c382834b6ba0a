// Reads a whole .x file (text or binary, 32- or 64-bit floats, optionally MSZIP-compressed)
// into XFileData.
#pragma once

#include "d3dx9/xfile/XFileData.h"

#include <cstddef>

namespace platform {

// S_OK, or a D3DXFERR_ code (E_OUTOFMEMORY when memory runs out) with `out` unspecified.
HRESULT ParseXFile(const char* data, size_t size, XFileData* out);

}  // namespace platform
