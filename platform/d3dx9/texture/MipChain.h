// Mip levels of A8R8G8B8 images.
#pragma once

#include <windows.h>

namespace platform {

// Writes the next level of a width by height image: half the size each way (at least 1),
// each pixel the rounded mean of the 2x2 block (2x1 or 1x2 on a side of 1) it covers.
void BoxFilterLevel(const void* source, int sourcePitch, UINT width, UINT height, void* target, int targetPitch);

}  // namespace platform
