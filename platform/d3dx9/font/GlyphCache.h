// The glyphs of one font, rendered once each and packed into textures: white texels whose
// alpha is the glyph's coverage.
#pragma once

#include <unordered_map>
#include <vector>

#include <d3d9.h>

#include "d3dx9/font/FontFace.h"

namespace platform {

class GlyphCache {
public:
    struct Glyph {
        IDirect3DTexture9* texture;  // null for a glyph without pixels
        RECT source;                 // its texels
        int left;                    // columns from the pen to the first column
        int top;                     // rows from the first row down to the baseline
        int advance;
    };

    GlyphCache(IDirect3DDevice9* device, FontFace* face);
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;
    ~GlyphCache();

    // The glyph of a CP932 character code (a byte, or lead << 8 | trail); null until added.
    const Glyph* Find(unsigned code) const;
    // Renders and packs the glyph; a glyph that cannot be rendered or stored draws nothing.
    const Glyph* Add(unsigned code);
    // Unlocks the textures written by Add since the last call, so that they can be drawn.
    void EndUpdate();

    unsigned RenderedCount() const { return rendered_; }

private:
    struct Page {
        IDirect3DTexture9* texture;
        D3DLOCKED_RECT locked;  // pBits null while unlocked
    };

    // Finds room for a width by rows image, opening a new page when the last is full.
    Page* Place(int width, int rows, POINT* at);
    // Starts a cleared, locked page.
    bool OpenPage();
    bool Lock(Page* page);

    IDirect3DDevice9* device_;
    FontFace* face_;
    int pageSide_ = 0;  // set by the first Place, from the face's cell height
    std::vector<Page> pages_;
    POINT shelf_ = {0, 0};  // where the next glyph goes on the last page
    int shelfHeight_ = 0;
    std::unordered_map<unsigned, Glyph> glyphs_;
    unsigned rendered_ = 0;
};

}  // namespace platform
