// D3DXQUATERNION operators and functions.
#include <d3dx9math.h>

#include <cmath>

// The result applies this rotation first and then q, the same order as the matrix operators use.
D3DXQUATERNION& D3DXQUATERNION::operator*=(const D3DXQUATERNION& q) {
    D3DXQuaternionMultiply(this, this, &q);
    return *this;
}

D3DXQUATERNION D3DXQUATERNION::operator*(const D3DXQUATERNION& q) const {
    D3DXQUATERNION out;
    D3DXQuaternionMultiply(&out, this, &q);
    return out;
}

D3DXQUATERNION* WINAPI D3DXQuaternionIdentity(D3DXQUATERNION* pOut) {
    *pOut = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 1.0f);
    return pOut;
}

// The Hamilton product q2 q1: applying q1 and then q2.
D3DXQUATERNION* WINAPI D3DXQuaternionMultiply(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1,
                                              const D3DXQUATERNION* pQ2) {
    // The operands are swapped on purpose: a is the second rotation and b the first. Copying them
    // also lets pOut be either input, as operator*= needs.
    const D3DXQUATERNION a = *pQ2;
    const D3DXQUATERNION b = *pQ1;
    pOut->x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    pOut->y = a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x;
    pOut->z = a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w;
    pOut->w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    return pOut;
}

// The axis may have any nonzero length, since it is normalized first. A zero axis stays zero and
// leaves only the cosine in w, which is not a unit quaternion unless the sine is zero.
D3DXQUATERNION* WINAPI D3DXQuaternionRotationAxis(D3DXQUATERNION* pOut, const D3DXVECTOR3* pV, float angle) {
    D3DXVECTOR3 axis;
    D3DXVec3Normalize(&axis, pV);
    const float s = std::sin(angle / 2.0f);
    *pOut = D3DXQUATERNION(axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2.0f));
    return pOut;
}

D3DXQUATERNION* WINAPI D3DXQuaternionNormalize(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ) {
    const D3DXQUATERNION q = *pQ;
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A zero quaternion has no direction, so it stays zero instead of turning into NaNs.
    if (length == 0.0f) {
        *pOut = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 0.0f);
    } else {
        *pOut = D3DXQUATERNION(q.x / length, q.y / length, q.z / length, q.w / length);
    }
    return pOut;
}

D3DXQUATERNION* WINAPI D3DXQuaternionSlerp(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2,
                                           float t) {
    const D3DXQUATERNION a = *pQ1;
    D3DXQUATERNION b = *pQ2;
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation. Flipping b when the dot product is
    // negative takes the shorter arc, so at t = 1 the result can be -pQ2.
    if (cosine < 0.0f) {
        cosine = -cosine;
        b = D3DXQUATERNION(-b.x, -b.y, -b.z, -b.w);
    }
    float wa = 1.0f - t;
    float wb = t;
    // Close to 1 the sine approaches zero and rounding could push the cosine above 1, where acos
    // gives NaN. Below the limit the weights follow the arc: at 90 degrees and t = 0.5 both are
    // 0.7071.
    if (cosine < 0.9999f) {  // nearly equal quaternions interpolate linearly
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        wa = std::sin(wa * angle) / sine;
        wb = std::sin(wb * angle) / sine;
    }
    *pOut = D3DXQUATERNION(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w);
    return pOut;
}
