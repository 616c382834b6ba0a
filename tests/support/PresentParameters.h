// The presentation the tests make their devices with.
#pragma once

#include <d3d9.h>

// Windowed, one X8R8G8B8 back buffer of width by height discarded on present, a 16-bit depth
// buffer; no device window (the focus window serves).
D3DPRESENT_PARAMETERS WindowedParameters(UINT width, UINT height);
