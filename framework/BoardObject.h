// A scene object drawing one textured quad cut from a TextureRegion, plain or facing the viewer.
#pragma once

#include <cstdint>

#include <d3dx9.h>

#include "SceneObject.h"

class Camera;
class TextureRegion;

class BoardObject : public SceneObject {
public:
    BoardObject(IDirect3DDevice9* deviceIn, Camera* camera, TextureRegion* regionIn, float pivotX, float pivotY);
    ~BoardObject() override;

    void Release();
    // Builds the quad: 0; -1 no region, -2 no device, -10 no camera, -3 no buffer, -4 lock failed.
    int Create(IDirect3DDevice9* deviceIn, Camera* camera, TextureRegion* regionIn, float pivotX, float pivotY);
    void SetBillboard(uint8_t flag) { billboard = flag; }
    // 0; -1 for a board without quad.
    int Draw() override;

    IDirect3DDevice9* device = nullptr;
    IDirect3DVertexBuffer9* vertexBuffer = nullptr;
    TextureRegion* region = nullptr;
    uint8_t billboard = 0;

private:
    // Device, buffer and region null, releasing nothing (only for a board without buffer); resets
    // the light and blend caches.
    void Reset();
    void DrawPlain();
    void DrawBillboard(const D3DXMATRIX& billboardMatrix);
    void SendQuad(const D3DXMATRIX& world);
};
