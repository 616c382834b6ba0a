// ID3DXFont: lines of CP932 text drawn through a sprite, with glyphs cached in textures.
#pragma once

#include <d3dx9core.h>

#include "com/ComObject.h"
#include "d3dx9/font/FontFace.h"
#include "d3dx9/font/GlyphCache.h"

namespace platform {

class GlyphFont final : public ComObject<ID3DXFont> {
public:
    explicit GlyphFont(IDirect3DDevice9* device);
    ~GlyphFont() override;

    // Finds and sizes the face of the description and makes the font's own sprite.
    HRESULT Init(const D3DXFONT_DESCA& desc);

    // Draws at the rectangle's top-left corner (clipped to it unless DT_NOCLIP); without
    // DT_SINGLELINE a line feed starts a new line. Control characters draw nothing.
    INT DrawTextA(ID3DXSprite* sprite, LPCSTR text, INT count, LPRECT rect, DWORD format, D3DCOLOR colour) override;

    const GlyphCache& Cache() const { return cache_; }

private:
    void DrawGlyph(ID3DXSprite* sprite, const GlyphCache::Glyph& glyph, LONG penX, LONG baseline, const RECT* clip,
                   D3DCOLOR colour);

    IDirect3DDevice9* device_;
    FontFace face_;
    GlyphCache cache_;
    ID3DXSprite* sprite_ = nullptr;
};

}  // namespace platform
