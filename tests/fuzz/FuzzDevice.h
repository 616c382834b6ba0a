// One null-renderer Direct3D 9 device for the whole fuzzing process.
#pragma once

#include <d3d9.h>

// Made on first use (800 by 600, windowed, 16-bit depth, software vertex processing) and kept
// until the process ends.
IDirect3DDevice9* FuzzDevice();
