/*
 * Keeps rendered glyphs in square texture pages, filled in rows called shelves from left to right
 * and top to bottom. Add renders through the FontFace, finds room with Place, which may open a
 * page, and writes the texels. Pages stay locked across a run of Add calls to save repeated
 * locking, so EndUpdate must come between the last Add and any drawing. Only the last page
 * receives new glyphs.
 */
#include "d3dx9/font/GlyphCache.h"

#include <cstring>

#include "win32/CodePage932.h"

namespace platform {
namespace {

const int kPadding = 1;  // transparent texels between glyphs
const int kMinPageSide = 256;
const int kMaxPageSide = 2048;

}  // namespace

// Neither pointer gets a reference here, so the owner must keep the device and the face alive as
// long as the cache is in use.
GlyphCache::GlyphCache(IDirect3DDevice9* device, FontFace* face) : device_(device), face_(face) {}

GlyphCache::~GlyphCache() {
    EndUpdate();
    for (Page& page : pages_) page.texture->Release();
}

const GlyphCache::Glyph* GlyphCache::Find(unsigned code) const {
    auto found = glyphs_.find(code);
    return found == glyphs_.end() ? nullptr : &found->second;
}

const GlyphCache::Glyph* GlyphCache::Add(unsigned code) {
    // This empty glyph is what gets stored when rendering or packing fails, so the code is not
    // tried again.
    Glyph glyph = {nullptr, {0, 0, 0, 0}, 0, 0, 0};
    GlyphImage image;
    if (face_->Render(Cp932ToCodePoint(code), &image)) {
        ++rendered_;
        glyph.advance = image.advance;
        POINT at;
        // A blank such as a space takes no texture room but keeps its advance.
        Page* page = image.width > 0 && image.rows > 0 ? Place(image.width, image.rows, &at) : nullptr;
        if (page && Lock(page)) {
            for (int y = 0; y < image.rows; ++y) {
                D3DCOLOR* row = reinterpret_cast<D3DCOLOR*>(static_cast<unsigned char*>(page->locked.pBits) +
                                                            (at.y + y) * page->locked.Pitch) +
                                at.x;
                const unsigned char* coverage = image.coverage + y * image.width;
                // Coverage 0x80 gives 0x80FFFFFF. White leaves the colour to the draw call, and
                // keeping it under zero alpha too avoids dark fringes at glyph edges.
                for (int x = 0; x < image.width; ++x) row[x] = D3DCOLOR(coverage[x]) << 24 | 0x00FFFFFF;
            }
            glyph.texture = page->texture;
            glyph.source = {at.x, at.y, at.x + image.width, at.y + image.rows};
            glyph.left = image.left;
            glyph.top = image.top;
        }
    }
    // The returned pointer stays valid as more glyphs are added, because unordered_map does not
    // move its elements.
    return &glyphs_.emplace(code, glyph).first->second;
}

void GlyphCache::EndUpdate() {
    for (Page& page : pages_) {
        if (!page.locked.pBits) continue;
        page.texture->UnlockRect(0);
        page.locked.pBits = nullptr;
    }
}

GlyphCache::Page* GlyphCache::Place(int width, int rows, POINT* at) {
    if (pages_.empty()) {
        // The side doubles until about 16 cells fit across: a cell height of 20 asks for 320 and
        // gets 512.
        pageSide_ = kMinPageSide;
        while (pageSide_ < 16 * face_->CellHeight() && pageSide_ < kMaxPageSide) pageSide_ *= 2;
    }
    if (width > pageSide_ || rows > pageSide_) return nullptr;
    // The shelf is closed before the page test below, because moving down may be what overflows
    // the page. A new shelf starts under the tallest glyph of the old one.
    if (shelf_.x + width > pageSide_) {
        shelf_ = {0, shelf_.y + shelfHeight_ + kPadding};
        shelfHeight_ = 0;
    }
    if ((pages_.empty() || shelf_.y + rows > pageSide_) && !OpenPage()) return nullptr;
    *at = shelf_;
    shelf_.x += width + kPadding;
    if (rows > shelfHeight_) shelfHeight_ = rows;
    return &pages_.back();
}

bool GlyphCache::OpenPage() {
    IDirect3DTexture9* texture = nullptr;
    if (FAILED(device_->CreateTexture(UINT(pageSide_), UINT(pageSide_), 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                      &texture, nullptr)))
        return false;
    Page page = {texture, {0, nullptr}};
    if (!Lock(&page)) {
        texture->Release();
        return false;
    }
    // A new texture's contents are undefined, and the padding between glyphs is never written
    // later, so it has to be cleared here.
    for (int y = 0; y < pageSide_; ++y)
        std::memset(static_cast<unsigned char*>(page.locked.pBits) + y * page.locked.Pitch, 0,
                    size_t(pageSide_) * sizeof(D3DCOLOR));
    // The page is stored with its lock still held; the Add in progress writes through it and
    // EndUpdate releases it.
    pages_.push_back(page);
    shelf_ = {0, 0};
    shelfHeight_ = 0;
    return true;
}

bool GlyphCache::Lock(Page* page) {
    if (page->locked.pBits) return true;
    if (SUCCEEDED(page->texture->LockRect(0, &page->locked, nullptr, 0))) return true;
    page->locked.pBits = nullptr;
    return false;
}

}  // namespace platform
