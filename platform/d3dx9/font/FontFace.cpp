/*
 * Opens a font file with FreeType at a size worked out from GDI height rules, and renders single
 * glyphs as 8-bit coverage. Open must succeed before Render is called, as it sets up the face, its
 * metrics and the antialiasing choice. Render converts each bitmap into one reused buffer, to
 * which the returned image points.
 */
#include "d3dx9/font/FontFace.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace platform {
namespace {

// GDI's cell height for a height of 0.
const int kDefaultCellHeight = 16;

}  // namespace

FontFace::~FontFace() {
    // The face was created from the library, so it has to go first.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

bool FontFace::Open(const FaceFile& file, int height, bool antialiased) {
    if (FT_Init_FreeType(&library_) != 0) return false;
    if (FT_New_Face(library_, file.path.c_str(), file.index, &face_) != 0) return false;
    if (!FT_IS_SCALABLE(face_) || face_->units_per_EM == 0) return false;
    antialiased_ = antialiased;

    // GDI measures the cell with the Windows ascent and descent of the OS/2 table.
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    double ascentUnits = face_->ascender;
    double cellUnits = face_->ascender - face_->descender;
    // FreeType marks an absent OS/2 table with version 0xFFFF; the face's own ascender and
    // descender then stand.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascentUnits = os2->usWinAscent;
        cellUnits = os2->usWinAscent + os2->usWinDescent;
    }
    if (cellUnits <= 0) cellUnits = face_->units_per_EM;
    if (height == 0) height = kDefaultCellHeight;
    // With 1000 units per em and a cell of 1250 units, height 20 gives an em of 16 pixels; height
    // -16 gives the same em directly, and the cell height below then comes to 20.
    const double em = height > 0 ? height * face_->units_per_EM / cellUnits : -height;
    // Sizes are in 1/64 point, and at 72 dpi a point is exactly one pixel.
    if (FT_Set_Char_Size(face_, 0, FT_F26Dot6(std::lround(em * 64)), 72, 72) != 0) return false;
    const double pixelsPerUnit = em / face_->units_per_EM;
    cellHeight_ = height > 0 ? height : int(std::lround(cellUnits * pixelsPerUnit));
    ascent_ = int(std::lround(ascentUnits * pixelsPerUnit));
    return true;
}

bool FontFace::Render(char32_t codePoint, GlyphImage* glyph) {
    // A character the face lacks yields index 0, so its missing-glyph shape is rendered instead of
    // the call failing.
    const FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(codePoint));
    const FT_Int32 load = antialiased_ ? FT_LOAD_DEFAULT : FT_LOAD_TARGET_MONO;
    if (FT_Load_Glyph(face_, index, load) != 0) return false;
    FT_GlyphSlot slot = face_->glyph;
    if (FT_Render_Glyph(slot, antialiased_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;

    const int width = int(bitmap.width);
    const int rows = int(bitmap.rows);
    // The buffer only grows, so a large glyph does not cause later allocations.
    if (coverage_.size() < size_t(width) * rows) coverage_.resize(size_t(width) * rows);
    for (int y = 0; y < rows; ++y) {
        const unsigned char* source = bitmap.buffer + y * bitmap.pitch;
        unsigned char* target = coverage_.data() + y * width;
        // Monochrome rows hold eight pixels a byte, leftmost in the highest bit: x = 10 reads byte
        // 1 shifted right by 5. Set bits become 255, so both modes give the same format.
        for (int x = 0; x < width; ++x) target[x] = mono ? ((source[x >> 3] >> (7 - (x & 7))) & 1) * 0xFF : source[x];
    }
    glyph->coverage = coverage_.data();
    glyph->width = width;
    glyph->rows = rows;
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    // The advance is in 1/64 pixel; adding 32 rounds to nearest, so 672 (10.5) becomes 11.
    glyph->advance = int((slot->advance.x + 32) >> 6);
    return true;
}

}  // namespace platform
