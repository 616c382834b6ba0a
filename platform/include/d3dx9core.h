// D3DX core: result codes, ID3DXSprite, ID3DXFont.
#pragma once

#include <d3d9.h>

#include <d3dx9math.h>

#define D3DX_DEFAULT ((UINT)-1)
#define D3DX_DEFAULT_NONPOW2 ((UINT)-2)

#define _FACDD 0x876
#define MAKE_DDHRESULT(code) MAKE_HRESULT(1, _FACDD, code)
#define D3DXERR_INVALIDDATA MAKE_DDHRESULT(2905)

// ID3DXSprite::Begin flags.
#define D3DXSPRITE_ALPHABLEND (1 << 4)

// Draws textured quads in screen pixels, batched between Begin and End.
struct ID3DXSprite : public IUnknown {
    virtual HRESULT SetTransform(const D3DXMATRIX* transform) = 0;
    // Saves the device states the sprite changes and sets its own; D3DERR_INVALIDCALL inside Begin.
    virtual HRESULT Begin(DWORD flags) = 0;
    // Queues the source rectangle (null: the whole texture) with its centre at position,
    // both in pixels (null: the origin), modulated by colour.
    virtual HRESULT Draw(IDirect3DTexture9* texture, const RECT* srcRect, const D3DXVECTOR3* centre,
                         const D3DXVECTOR3* position, D3DCOLOR colour) = 0;
    virtual HRESULT Flush() = 0;
    // Draws what is queued and restores the saved states; D3DERR_INVALIDCALL outside Begin.
    virtual HRESULT End() = 0;

protected:
    ~ID3DXSprite() = default;
};
typedef ID3DXSprite* LPD3DXSPRITE;

HRESULT WINAPI D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite);

struct D3DXFONT_DESCA {
    INT Height;
    UINT Width;
    UINT Weight;
    UINT MipLevels;
    BOOL Italic;
    BYTE CharSet;
    BYTE OutputPrecision;
    BYTE Quality;
    BYTE PitchAndFamily;
    CHAR FaceName[32];
};

// Text in code page 932, drawn with glyphs cached in textures.
struct ID3DXFont : public IUnknown {
    // Draws count bytes of text (-1: up to its terminator) at the rectangle's top-left corner
    // (null: the origin), through sprite or the font's own; returns the height drawn, 0 on failure.
    virtual INT DrawTextA(ID3DXSprite* sprite, LPCSTR text, INT count, LPRECT rect, DWORD format, D3DCOLOR colour) = 0;

protected:
    ~ID3DXFont() = default;
};
typedef ID3DXFont* LPD3DXFONT;

// Height > 0 is the cell height in pixels, < 0 the character height. A face that is not
// installed is replaced by the best Japanese face.
HRESULT WINAPI D3DXCreateFontIndirectA(IDirect3DDevice9* device, const D3DXFONT_DESCA* desc, ID3DXFont** font);
