// D3DX textures: image information and loading from files.
#pragma once

#include <d3d9.h>
