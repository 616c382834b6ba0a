/*
 * Computes the view, projection and viewport, keeps a copy of each and sends them to the device.
 * LookAt also derives the rotation that billboards use and records the eye position.
 */
#include "Camera.h"

Camera::Camera(IDirect3DDevice9* newDevice) {
    // Reset leaves this matrix out, so it needs a start value here; it stays the identity until
    // the first LookAt.
    D3DXMatrixIdentity(&billboard);
    Reset();
    Init(newDevice);
}

void Camera::Reset() {
    device = nullptr;
    view = D3DXMATRIX(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    projection = view;
    viewport = D3DVIEWPORT9{};
    eye = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}

int Camera::Init(IDirect3DDevice9* newDevice) {
    if (!newDevice) return -1;
    Reset();
    device = newDevice;
    return 0;
}

int Camera::SetViewport(DWORD x, DWORD y, DWORD width, DWORD height, float minZ, float maxZ) {
    viewport = D3DVIEWPORT9{x, y, width, height, minZ, maxZ};
    if (!device) return -1;
    return device->SetViewport(&viewport);
}

int Camera::SetProjection(float fovY, float aspect, float zNear, float zFar) {
    D3DXMatrixPerspectiveFovLH(&projection, fovY, aspect, zNear, zFar);
    if (!device) return -1;
    return device->SetTransform(D3DTS_PROJECTION, &projection);
}

// Called directly, this leaves the stored eye and the billboard matrix as they were; LookAt keeps
// all three in step.
int Camera::SetView(const D3DXVECTOR3& newEye, const D3DXVECTOR3& at, const D3DXVECTOR3& up) {
    D3DXMatrixLookAtLH(&view, &newEye, &at, &up);
    if (!device) return -1;
    return device->SetTransform(D3DTS_VIEW, &view);
}

int Camera::LookAt(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX, float upY,
                   float upZ) {
    const D3DXVECTOR3 newEye(eyeX, eyeY, eyeZ);
    const D3DXVECTOR3 at(atX, atY, atZ);
    const D3DXVECTOR3 up(upX, upY, upZ);
    const int result = SetView(newEye, at, up);

    // The inverse of a look-at from the origin along eye - at: a pure rotation facing the eye.
    const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
    // For an eye at (0, 0, -5) looking at the origin this is (0, 0, -5), so the billboard's local
    // +z becomes (0, 0, -1), towards the eye. The eye and the target must differ, and up must not
    // be parallel to the line between them.
    const D3DXVECTOR3 direction = newEye - at;
    D3DXMatrixLookAtLH(&billboard, &origin, &direction, &up);
    D3DXMatrixInverse(&billboard, nullptr, &billboard);

    eye = newEye;
    return result;
}

D3DXMATRIX* Camera::GetBillboardMatrix(D3DXMATRIX* out) const {
    if (!out) return nullptr;
    *out = billboard;
    return out;
}
