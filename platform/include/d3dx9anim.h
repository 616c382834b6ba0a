// D3DX animation: ID3DXAllocateHierarchy, ID3DXAnimationController, hierarchy loading.
#pragma once

#include <d3d9.h>
