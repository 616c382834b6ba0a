// Splitting a matrix into the scale, rotation and translation that D3DX composes.
#pragma once

#include <d3dx9math.h>

namespace platform {

// The rotation whose D3DXMatrixRotationQuaternion is the given pure rotation matrix.
D3DXQUATERNION QuaternionFromRotationMatrix(const D3DXMATRIX& m);

// m = scaling * rotation * translation (row vectors); a mirroring matrix gets a negative x scale.
void DecomposeMatrix(const D3DXMATRIX& m, D3DXVECTOR3* scale, D3DXQUATERNION* rotation, D3DXVECTOR3* translation);

// scaling * rotation * translation, as D3DXMatrixTransformation builds it without centres.
void ComposeMatrix(const D3DXVECTOR3& scale, const D3DXQUATERNION& rotation, const D3DXVECTOR3& translation,
                   D3DXMATRIX* m);

}  // namespace platform
