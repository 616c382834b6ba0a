/*
 * Draws CP932 text as textured sprites, one per visible glyph. Init resolves the description to a
 * font file, opens it and creates the font's own sprite; D3DXCreateFontIndirectA hands the object
 * out only if that worked. DrawTextA goes over the text twice, first to fill the glyph cache and
 * then to place the glyphs, with DrawGlyph clipping each one. Both passes split and filter the
 * characters alike.
 */
#include "d3dx9/font/GlyphFont.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "d3dx9/font/FaceLookup.h"
#include "win32/CodePage932.h"

namespace platform {
namespace {

// The largest cell or character height a description may ask for.
const INT kMaxHeight = 1024;

// The next character of CP932 text: a byte, or lead << 8 | trail.
unsigned NextCode(const unsigned char*& p, const unsigned char* end) {
    unsigned code = *p++;
    // A lead byte that ends the text is returned alone, so the trail byte is never read past the
    // end.
    if (IsCp932LeadByte(static_cast<unsigned char>(code)) && p < end) code = code << 8 | *p++;
    return code;
}

}  // namespace

GlyphFont::GlyphFont(IDirect3DDevice9* device) : device_(device), cache_(device, &face_) { device_->AddRef(); }

GlyphFont::~GlyphFont() {
    if (sprite_) sprite_->Release();
    device_->Release();
}

HRESULT GlyphFont::Init(const D3DXFONT_DESCA& desc) {
    // The extra byte guarantees a terminator even when the name fills the whole field.
    char faceName[sizeof(desc.FaceName) + 1] = {};
    std::memcpy(faceName, desc.FaceName, sizeof(desc.FaceName));
    FaceFile file;
    // The weight is reduced to two choices: 700 and above is bold, anything lighter regular.
    bool bold = desc.Weight >= FW_BOLD;
    if (!FindFace(Cp932ToUtf8(faceName), bold, desc.Italic != FALSE, &file)) return D3DXERR_INVALIDDATA;
    if (!face_.Open(file, desc.Height, desc.Quality != NONANTIALIASED_QUALITY)) return D3DXERR_INVALIDDATA;
    return D3DXCreateSprite(device_, &sprite_);
}

INT GlyphFont::DrawTextA(ID3DXSprite* sprite, LPCSTR text, INT count, LPRECT rect, DWORD format, D3DCOLOR colour) {
    if (!text) return 0;
    const unsigned char* begin = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = begin + (count < 0 ? std::strlen(text) : size_t(count));
    if (begin == end) return 0;
    const bool singleLine = (format & DT_SINGLELINE) != 0;

    // New glyphs are all written before the first draw, because adding one locks its texture and a
    // locked texture cannot be drawn from.
    for (const unsigned char* p = begin; p < end;) {
        unsigned code = NextCode(p, end);
        if (code >= 0x20 && !cache_.Find(code)) cache_.Add(code);
    }
    cache_.EndUpdate();

    ID3DXSprite* target = sprite ? sprite : sprite_;
    // A caller's sprite must already be between Begin and End; only the font's own is begun and
    // ended here.
    if (!sprite && FAILED(sprite_->Begin(D3DXSPRITE_ALPHABLEND))) return 0;
    const RECT* clip = rect && !(format & DT_NOCLIP) ? rect : nullptr;
    const LONG left = rect ? rect->left : 0;
    LONG penX = left;
    LONG top = rect ? rect->top : 0;
    INT lines = 1;
    for (const unsigned char* p = begin; p < end;) {
        unsigned code = NextCode(p, end);
        if (code == '\n' && !singleLine) {
            penX = left;
            top += face_.CellHeight();
            ++lines;
        }
        // Control codes draw nothing and do not move the pen. With DT_SINGLELINE a newline ends
        // here as well.
        if (code < 0x20) continue;
        // Not null: the first pass added every code from 0x20 up, and Add stores an entry even on
        // failure.
        const GlyphCache::Glyph* glyph = cache_.Find(code);
        DrawGlyph(target, *glyph, penX, top + face_.Ascent(), clip, colour);
        penX += glyph->advance;
    }
    if (!sprite) sprite_->End();
    // The height counts lines, not inked rows: two newlines at a cell height of 20 give 60.
    return lines * face_.CellHeight();
}

void GlyphFont::DrawGlyph(ID3DXSprite* sprite, const GlyphCache::Glyph& glyph, LONG penX, LONG baseline,
                          const RECT* clip, D3DCOLOR colour) {
    if (!glyph.texture) return;
    RECT source = glyph.source;
    LONG x = penX + glyph.left;
    LONG y = baseline - glyph.top;
    if (clip) {
        if (x < clip->left) {
            // The source is cut by as much as the position moves, so the visible texels stay in
            // place: x = 5 against a left edge of 8 skips 3 columns and draws at 8.
            source.left += clip->left - x;
            x = clip->left;
        }
        if (y < clip->top) {
            source.top += clip->top - y;
            y = clip->top;
        }
        // This uses the x and source.left already adjusted above, so a glyph wider than the
        // rectangle is trimmed on both sides.
        source.right -= std::max<LONG>(0, x + (source.right - source.left) - clip->right);
        source.bottom -= std::max<LONG>(0, y + (source.bottom - source.top) - clip->bottom);
        // A glyph wholly outside the rectangle ends up with an empty or inverted source, which
        // must not reach Draw.
        if (source.right <= source.left || source.bottom <= source.top) return;
    }
    const D3DXVECTOR3 position(float(x), float(y), 0.0f);
    sprite->Draw(glyph.texture, &source, nullptr, &position, colour);
}

}  // namespace platform

HRESULT WINAPI D3DXCreateFontIndirectA(IDirect3DDevice9* device, const D3DXFONT_DESCA* desc, ID3DXFont** font) {
    if (!font) return D3DERR_INVALIDCALL;
    *font = nullptr;
    // The output is already null here, so each failure from this point on leaves the caller with a
    // null font.
    if (!device || !desc || desc->Height > platform::kMaxHeight || desc->Height < -platform::kMaxHeight)
        return D3DERR_INVALIDCALL;
    platform::GlyphFont* created = new (std::nothrow) platform::GlyphFont(device);
    if (!created) return E_OUTOFMEMORY;
    HRESULT hr = created->Init(*desc);
    if (FAILED(hr)) {
        created->Release();
        return hr;
    }
    *font = created;
    return D3D_OK;
}
