// D3DX meshes: ID3DXBuffer, ID3DXMesh, ID3DXSkinInfo, frames and mesh containers.
#pragma once

#include <d3d9.h>
