// Copying vertices between two vertex formats.
#pragma once

#include "d3d9/VertexLayout.h"

namespace platform {

// Copies the position and every element that both formats have (blend weights as far as
// both go); elements only the target has are left as they are.
void CopyVertexElements(const unsigned char* from, const VertexLayout& in, unsigned char* to, const VertexLayout& out);

}  // namespace platform
