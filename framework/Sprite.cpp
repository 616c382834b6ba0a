/*
 * Keeps a 2-D placement and turns it into a transform when a draw begins. Init makes the
 * ID3DXSprite, setters change only stored values, and BeginDraw checks, opens the batch and
 * applies the transform. A derived Draw adds the content and must call End after a 0.
 */
#include "Sprite.h"

#include "AngleMath.h"

Sprite::Sprite() { Reset(); }

Sprite::~Sprite() { Release(); }

void Sprite::Reset() {
    device = nullptr;
    sprite = nullptr;
    position = D3DXVECTOR2(0.0f, 0.0f);
    scale = D3DXVECTOR2(1.0f, 1.0f);
    centre = D3DXVECTOR2(0.0f, 0.0f);
    rotation = 0.0f;
    colour = 0xFFFFFFFF;
}

int Sprite::Init(IDirect3DDevice9* newDevice) {
    if (!newDevice) return -1;
    Release();
    // Stored after Release, whose Reset clears the device and the whole placement.
    device = newDevice;
    return SUCCEEDED(D3DXCreateSprite(device, &sprite)) ? 0 : -2;
}

void Sprite::Release() {
    if (sprite) sprite->Release();
    Reset();
}

void Sprite::SetPosition(float x, float y) { position = D3DXVECTOR2(x, y); }
void Sprite::SetScale(float x, float y) { scale = D3DXVECTOR2(x, y); }
void Sprite::SetScale(float both) { SetScale(both, both); }
void Sprite::SetCentre(float x, float y) { centre = D3DXVECTOR2(x, y); }
void Sprite::SetCentre(float both) { SetCentre(both, both); }
void Sprite::SetRotation(float degrees) { rotation = degrees; }

void Sprite::SetColour(BYTE a, BYTE r, BYTE g, BYTE b) {
    // Packs as ARGB: 255, 128, 0, 0 gives 0xFF800000.
    colour = D3DCOLOR(a) << 24 | D3DCOLOR(r) << 16 | D3DCOLOR(g) << 8 | D3DCOLOR(b);
}

int Sprite::Draw() { return -99; }

int Sprite::BeginDraw(bool hasContent) {
    if (!device) return -3;
    if (!sprite) return -4;
    if (!hasContent) return -5;
    D3DXMATRIX transform;
    const float radians = rotation * kRadiansPerDegree;
    // Scaling and turning both pivot on the centre; the position is then added, so the centre
    // lands at centre + position.
    D3DXMatrixTransformation2D(&transform, &centre, 0.0f, &scale, &centre, radians, &position);
    HRESULT hr = sprite->Begin(D3DXSPRITE_ALPHABLEND);
    if (hr == D3DERR_INVALIDCALL) return -10;
    if (hr == D3DXERR_INVALIDDATA) return -11;
    sprite->SetTransform(&transform);
    return 0;
}
