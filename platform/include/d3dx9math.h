// D3DX maths: vectors, matrices, quaternions.
#pragma once

#include <d3d9.h>
