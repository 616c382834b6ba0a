/*
 * Holds a drawable's placement as separate parts and joins them into a world matrix only when
 * asked. Scale and translation are kept as matrices, while turns build up in a quaternion. Flags
 * choose which parts enter the result. The position is also kept as a plain vector, which the
 * camera distance is measured from, so that distance is a stored value that changes only on an
 * update or a reset.
 */
#include "SceneObject.h"

#include "AngleMath.h"

SceneObject::SceneObject() { Reset(); }

int SceneObject::Draw() { return -1; }

void SceneObject::Advance(double) {}

void SceneObject::Reset() {
    cameraDistance = 0.0f;
    translateEnabled = 1;
    scaleEnabled = 1;
    rotateEnabled = 1;
    position = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    camera = nullptr;
    ResetTransform();
}

// Writes both copies of the place: the matrix goes into the world matrix, the vector into
// UpdateCameraDistance. ResetTranslation clears only the matrix.
void SceneObject::SetPosition(float x, float y, float z) {
    D3DXMatrixTranslation(&translationMatrix, x, y, z);
    position = D3DXVECTOR3(x, y, z);
}

void SceneObject::SetScale(float sx, float sy, float sz) { D3DXMatrixScaling(&scaleMatrix, sx, sy, sz); }

void SceneObject::SetScale(float s) { SetScale(s, s, s); }

void SceneObject::RotateY(float degrees, float axisSign) { Rotate(D3DXVECTOR3(0.0f, axisSign, 0.0f), degrees); }

void SceneObject::RotateZ(float degrees, float axisSign) { Rotate(D3DXVECTOR3(0.0f, 0.0f, axisSign), degrees); }

void SceneObject::Rotate(const D3DXVECTOR3& axis, float degrees) {
    const float angle = degrees * kRadiansPerDegree;
    D3DXQUATERNION turn;
    D3DXQuaternionRotationAxis(&turn, &axis, angle);
    // D3DX applies the left factor first, so the new turn follows the orientation held so far and
    // its axis stays fixed instead of turning with the object.
    D3DXQuaternionMultiply(&orientation, &orientation, &turn);
}

void SceneObject::ResetOrientation() { D3DXQuaternionIdentity(&orientation); }

void SceneObject::ResetTranslation() { D3DXMatrixIdentity(&translationMatrix); }

void SceneObject::ResetScale() { D3DXMatrixIdentity(&scaleMatrix); }

void SceneObject::ResetTransform() {
    ResetTranslation();
    ResetOrientation();
    ResetScale();
}

void SceneObject::SetTranslateEnabled(BYTE flag) { translateEnabled = flag; }

void SceneObject::SetScaleEnabled(BYTE flag) { scaleEnabled = flag; }

void SceneObject::SetRotateEnabled(BYTE flag) { rotateEnabled = flag; }

void SceneObject::SetTransformFlags(BYTE translate, BYTE scale, BYTE rotate) {
    SetTranslateEnabled(translate);
    SetScaleEnabled(scale);
    SetRotateEnabled(rotate);
}

void SceneObject::SetAllTransformFlags(BYTE flag) { SetTransformFlags(flag, flag, flag); }

D3DXMATRIX* SceneObject::GetRotationMatrix(D3DXMATRIX* out) const {
    if (!out) return nullptr;
    return D3DXMatrixRotationQuaternion(out, &orientation);
}

D3DXMATRIX* SceneObject::GetWorldMatrix(D3DXMATRIX* out) const {
    if (!out) return nullptr;
    D3DXMatrixIdentity(out);
    // D3DX transforms row vectors, so the leftmost factor acts first. Scaling and turning happen
    // about the object's own origin, before the translation moves it.
    if (scaleEnabled) D3DXMatrixMultiply(out, out, &scaleMatrix);
    if (rotateEnabled) {
        D3DXMATRIX rotation;
        D3DXMatrixMultiply(out, out, GetRotationMatrix(&rotation));
    }
    if (translateEnabled) D3DXMatrixMultiply(out, out, &translationMatrix);
    return out;
}

int SceneObject::SetCamera(Camera* newCamera) {
    if (!newCamera) return -1;
    // The pointer is borrowed, so the camera must outlive its use here.
    camera = newCamera;
    return 0;
}

int SceneObject::UpdateCameraDistance() {
    if (!camera) return -1;
    const D3DXVECTOR3* eye = camera->GetEye();
    cameraDistance = static_cast<float>(Distance3(eye->x, position.x, eye->y, position.y, eye->z, position.z));
    return 0;
}
