// A screen-space placement (position, scale, centre, rotation in degrees, colour) over one
// ID3DXSprite; the derived classes draw what is placed.
#pragma once

#include <d3dx9.h>

class Sprite {
public:
    Sprite();
    // Releases the ID3DXSprite; virtual, so that deleting any sprite runs its own destructor.
    virtual ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    void Reset();
    // -1 for a null device; else Release, the device kept, D3DXCreateSprite: 0, or -2.
    int Init(IDirect3DDevice9* device);
    void Release();

    void SetPosition(float x, float y);
    void SetScale(float x, float y);
    void SetScale(float both);
    void SetCentre(float x, float y);
    void SetCentre(float both);
    void SetRotation(float degrees);
    void SetColour(BYTE a, BYTE r, BYTE g, BYTE b);

    const D3DXVECTOR2* GetPosition() const { return &position; }
    const D3DXVECTOR2* GetScale() const { return &scale; }
    const D3DXVECTOR2* GetCentre() const { return &centre; }
    float GetRotation() const { return rotation; }
    D3DCOLOR GetColour() const { return colour; }
    IDirect3DDevice9* GetDevice() const { return device; }
    ID3DXSprite* GetSprite() const { return sprite; }

    // -99: the base class draws nothing.
    virtual int Draw();

protected:
    // The checks and the Begin of a draw: -3 no device, -4 no ID3DXSprite, -5 no content,
    // -10 or -11 when Begin reports D3DERR_INVALIDCALL or D3DXERR_INVALIDDATA; 0 with the
    // batch begun and the placement's transform set.
    int BeginDraw(bool hasContent);

    IDirect3DDevice9* device;
    ID3DXSprite* sprite;
    D3DXVECTOR2 position;
    D3DXVECTOR2 scale;
    D3DXVECTOR2 centre;
    float rotation;
    D3DCOLOR colour;
};
