// Viewport, view and projection of one device, with a billboard matrix that faces quads to the eye.
#pragma once

#include <d3d9.h>
#include <d3dx9math.h>

class Camera {
public:
    // Reset, then Init with the device (a null device leaves the camera without one).
    explicit Camera(IDirect3DDevice9* device);

    // View, projection, viewport and eye to zero; the billboard matrix stays.
    void Reset();
    // Null: -1, nothing changed. Otherwise Reset and bind the device, 0.
    int Init(IDirect3DDevice9* device);

    // Each stores or computes its value first, then sends it: -1 without a device, else the HRESULT.
    int SetViewport(DWORD x, DWORD y, DWORD width, DWORD height, float minZ, float maxZ);
    int SetProjection(float fovY, float aspect, float zNear, float zFar);
    int SetView(const D3DXVECTOR3& eye, const D3DXVECTOR3& at, const D3DXVECTOR3& up);
    // SetView, then the billboard matrix and the eye (also without a device); the result of SetView.
    int LookAt(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX, float upY, float upZ);

    // Copies the billboard matrix into out; null for a null out.
    D3DXMATRIX* GetBillboardMatrix(D3DXMATRIX* out) const;
    const D3DXVECTOR3* GetEye() const { return &eye; }

private:
    IDirect3DDevice9* device;
    D3DXMATRIX view;
    D3DXMATRIX billboard;
    D3DXMATRIX projection;
    D3DVIEWPORT9 viewport;
    D3DXVECTOR3 eye;
};
