/*
 * Converts between a matrix and separate scale, rotation and translation, in the row-vector layout
 * of D3DX. DecomposeMatrix strips the row lengths off as scale and hands the remaining rotation to
 * QuaternionFromRotationMatrix; ComposeMatrix is the way back. Shear has no place in the three
 * parts and is not preserved.
 */
#include "d3dx9/anim/MatrixDecomposition.h"

#include <cmath>

namespace platform {

D3DXQUATERNION QuaternionFromRotationMatrix(const D3DXMATRIX& m) {
    D3DXQUATERNION q;
    float trace = m._11 + m._22 + m._33;
    // Each branch derives first the quaternion component that is sure to be large, since s is four
    // times that component and divides the others. A half turn about x has trace -1 and takes the
    // next branch, where s = 4 and x = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = D3DXQUATERNION((m._23 - m._32) / s, (m._31 - m._13) / s, (m._12 - m._21) / s, 0.25f * s);
    } else if (m._11 > m._22 && m._11 > m._33) {
        float s = std::sqrt(1.0f + m._11 - m._22 - m._33) * 2.0f;
        q = D3DXQUATERNION(0.25f * s, (m._12 + m._21) / s, (m._13 + m._31) / s, (m._23 - m._32) / s);
    } else if (m._22 > m._33) {
        float s = std::sqrt(1.0f + m._22 - m._11 - m._33) * 2.0f;
        q = D3DXQUATERNION((m._12 + m._21) / s, 0.25f * s, (m._23 + m._32) / s, (m._31 - m._13) / s);
    } else {
        float s = std::sqrt(1.0f + m._33 - m._11 - m._22) * 2.0f;
        q = D3DXQUATERNION((m._13 + m._31) / s, (m._23 + m._32) / s, 0.25f * s, (m._12 - m._21) / s);
    }
    D3DXQuaternionNormalize(&q, &q);
    return q;
}

void DecomposeMatrix(const D3DXMATRIX& m, D3DXVECTOR3* scale, D3DXQUATERNION* rotation, D3DXVECTOR3* translation) {
    *translation = D3DXVECTOR3(m._41, m._42, m._43);
    D3DXVECTOR3 rows[3] = {{m._11, m._12, m._13}, {m._21, m._22, m._23}, {m._31, m._32, m._33}};
    float lengths[3];
    for (int i = 0; i < 3; ++i) {
        lengths[i] = std::sqrt(rows[i].x * rows[i].x + rows[i].y * rows[i].y + rows[i].z * rows[i].z);
        // A row of zero length stays zero, which avoids a division by zero.
        if (lengths[i] > 0.0f) rows[i] /= lengths[i];
    }
    D3DXVECTOR3 cross;
    D3DXVec3Cross(&cross, &rows[1], &rows[2]);
    // A negative triple product means the rows mirror, which no quaternion can express. Scaling by
    // (1, 1, -2) comes out as scale (-1, 1, 2) with a half turn about y.
    if (cross.x * rows[0].x + cross.y * rows[0].y + cross.z * rows[0].z < 0.0f) {
        lengths[0] = -lengths[0];
        rows[0] = -rows[0];
    }
    *scale = D3DXVECTOR3(lengths[0], lengths[1], lengths[2]);
    D3DXMATRIX r(rows[0].x, rows[0].y, rows[0].z, 0.0f, rows[1].x, rows[1].y, rows[1].z, 0.0f, rows[2].x, rows[2].y,
                 rows[2].z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    *rotation = QuaternionFromRotationMatrix(r);
}

void ComposeMatrix(const D3DXVECTOR3& scale, const D3DXQUATERNION& rotation, const D3DXVECTOR3& translation,
                   D3DXMATRIX* m) {
    D3DXMatrixRotationQuaternion(m, &rotation);
    // Scaling whole rows puts the scale before the rotation; scaling columns would apply it
    // afterwards, along the parent's axes.
    m->_11 *= scale.x;
    m->_12 *= scale.x;
    m->_13 *= scale.x;
    m->_21 *= scale.y;
    m->_22 *= scale.y;
    m->_23 *= scale.y;
    m->_31 *= scale.z;
    m->_32 *= scale.z;
    m->_33 *= scale.z;
    m->_41 = translation.x;
    m->_42 = translation.y;
    m->_43 = translation.z;
}

}  // namespace platform
