// D3DXVECTOR3 functions.
#include <d3dx9math.h>

#include <cmath>

float WINAPI D3DXVec3Length(const D3DXVECTOR3* pV) { return std::sqrt(pV->x * pV->x + pV->y * pV->y + pV->z * pV->z); }

float WINAPI D3DXVec3Dot(const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
    return pV1->x * pV2->x + pV1->y * pV2->y + pV1->z * pV2->z;
}

D3DXVECTOR3* WINAPI D3DXVec3Cross(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
    // Copies let pOut be one of the inputs, since each component needs the others' original
    // values.
    const D3DXVECTOR3 a = *pV1;
    const D3DXVECTOR3 b = *pV2;
    pOut->x = a.y * b.z - a.z * b.y;
    pOut->y = a.z * b.x - a.x * b.z;
    pOut->z = a.x * b.y - a.y * b.x;
    return pOut;
}

// Works in place because the length is taken before anything is written. A zero vector yields zero
// rather than a division by zero, which callers such as D3DXMatrixLookAtLH get back for degenerate
// axes.
D3DXVECTOR3* WINAPI D3DXVec3Normalize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV) {
    const float length = D3DXVec3Length(pV);
    if (length == 0.0f) {
        *pOut = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    } else {
        *pOut = *pV / length;
    }
    return pOut;
}

// Treats the vector as a point with w = 1, so the translation row counts, and divides by the
// resulting w to undo a projection. A w of zero is not caught and gives infinities or NaNs.
D3DXVECTOR3* WINAPI D3DXVec3TransformCoord(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM) {
    const D3DXVECTOR3 v = *pV;
    const D3DXMATRIX& m = *pM;
    const float w = v.x * m._14 + v.y * m._24 + v.z * m._34 + m._44;
    pOut->x = (v.x * m._11 + v.y * m._21 + v.z * m._31 + m._41) / w;
    pOut->y = (v.x * m._12 + v.y * m._22 + v.z * m._32 + m._42) / w;
    pOut->z = (v.x * m._13 + v.y * m._23 + v.z * m._33 + m._43) / w;
    return pOut;
}

// Treats the vector as a direction with w = 0, so translation has no effect. The result is not
// renormalized, so a scaling matrix changes its length.
D3DXVECTOR3* WINAPI D3DXVec3TransformNormal(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM) {
    const D3DXVECTOR3 v = *pV;
    const D3DXMATRIX& m = *pM;
    pOut->x = v.x * m._11 + v.y * m._21 + v.z * m._31;
    pOut->y = v.x * m._12 + v.y * m._22 + v.z * m._32;
    pOut->z = v.x * m._13 + v.y * m._23 + v.z * m._33;
    return pOut;
}
