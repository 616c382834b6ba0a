// Scale-rotate-translate compositions about optional centres.
#include <d3dx9math.h>

#include <cmath>

namespace {

// Multiplies on the right, so the move happens after everything m already does.
void Translate(D3DXMATRIX* m, const D3DXVECTOR3& v) {
    D3DXMATRIX t;
    D3DXMatrixTranslation(&t, v.x, v.y, v.z);
    D3DXMatrixMultiply(m, m, &t);
}

}  // namespace

// Builds the result by appending steps in the order a point goes through them: scaling, rotation,
// translation. A null pointer skips its step, and without pScaling its centre and rotation are
// ignored too. Both quaternions should have unit length.
D3DXMATRIX* WINAPI D3DXMatrixTransformation(D3DXMATRIX* pOut, const D3DXVECTOR3* pScalingCenter,
                                            const D3DXQUATERNION* pScalingRotation, const D3DXVECTOR3* pScaling,
                                            const D3DXVECTOR3* pRotationCenter, const D3DXQUATERNION* pRotation,
                                            const D3DXVECTOR3* pTranslation) {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    if (pScaling) {
        D3DXMATRIX scalingRotation;
        if (pScalingRotation) D3DXMatrixRotationQuaternion(&scalingRotation, pScalingRotation);
        // Moving the centre to the origin and back afterwards keeps it fixed. With centre x = 10
        // and scale 2, a point at x = 12 goes to 2, then 4, then 14.
        if (pScalingCenter) Translate(&m, -*pScalingCenter);
        // Turning back by the scaling rotation, scaling, and turning forward again makes the
        // factors act along the rotated axes rather than the coordinate axes. The transpose serves
        // as the inverse only while the quaternion has unit length.
        if (pScalingRotation) {
            D3DXMATRIX inverse;
            D3DXMatrixTranspose(&inverse, &scalingRotation);  // a rotation's inverse
            D3DXMatrixMultiply(&m, &m, &inverse);
        }
        D3DXMATRIX scaling;
        D3DXMatrixScaling(&scaling, pScaling->x, pScaling->y, pScaling->z);
        D3DXMatrixMultiply(&m, &m, &scaling);
        if (pScalingRotation) D3DXMatrixMultiply(&m, &m, &scalingRotation);
        if (pScalingCenter) Translate(&m, *pScalingCenter);
    }
    if (pRotation) {
        if (pRotationCenter) Translate(&m, -*pRotationCenter);
        D3DXMATRIX rotation;
        D3DXMatrixRotationQuaternion(&rotation, pRotation);
        D3DXMatrixMultiply(&m, &m, &rotation);
        if (pRotationCenter) Translate(&m, *pRotationCenter);
    }
    // Comes last so that the offset is neither scaled nor rotated.
    if (pTranslation) Translate(&m, *pTranslation);
    *pOut = m;
    return pOut;
}

D3DXMATRIX* WINAPI D3DXMatrixTransformation2D(D3DXMATRIX* pOut, const D3DXVECTOR2* pScalingCenter,
                                              float scalingRotation, const D3DXVECTOR2* pScaling,
                                              const D3DXVECTOR2* pRotationCenter, float rotation,
                                              const D3DXVECTOR2* pTranslation) {
    // In the plane every turn is about Z, so both angles become quaternions about this axis. An
    // angle of 0 gives the identity quaternion, which leaves the scaling axes unturned.
    const D3DXVECTOR3 z(0.0f, 0.0f, 1.0f);
    D3DXQUATERNION scalingTurn, turn;
    D3DXQuaternionRotationAxis(&scalingTurn, &z, scalingRotation);
    D3DXQuaternionRotationAxis(&turn, &z, rotation);
    // These are filled only when their source pointer is given, and the call below passes null for
    // the others, so unset values are never read. The Z scale of 1 leaves depth unchanged.
    D3DXVECTOR3 scalingCenter, scaling, rotationCenter, translation;
    if (pScalingCenter) scalingCenter = D3DXVECTOR3(pScalingCenter->x, pScalingCenter->y, 0.0f);
    if (pScaling) scaling = D3DXVECTOR3(pScaling->x, pScaling->y, 1.0f);
    if (pRotationCenter) rotationCenter = D3DXVECTOR3(pRotationCenter->x, pRotationCenter->y, 0.0f);
    if (pTranslation) translation = D3DXVECTOR3(pTranslation->x, pTranslation->y, 0.0f);
    return D3DXMatrixTransformation(pOut, pScalingCenter ? &scalingCenter : nullptr, &scalingTurn,
                                    pScaling ? &scaling : nullptr, pRotationCenter ? &rotationCenter : nullptr, &turn,
                                    pTranslation ? &translation : nullptr);
}
