// D3DX core: ID3DXSprite, ID3DXFont.
#pragma once

#include <d3d9.h>
