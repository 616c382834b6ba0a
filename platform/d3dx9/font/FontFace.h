// One FreeType face at one pixel size, sized as GDI sizes a font.
#pragma once

#include <vector>

#include "d3dx9/font/FaceLookup.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace platform {

// A rendered glyph: 8-bit coverage rows and where they stand relative to the pen on the baseline.
struct GlyphImage {
    const unsigned char* coverage = nullptr;  // width bytes a row, rows rows
    int width = 0;
    int rows = 0;
    int left = 0;     // columns from the pen to the first column
    int top = 0;      // rows from the first row down to the baseline
    int advance = 0;  // columns from this pen position to the next
};

class FontFace {
public:
    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    // Opens a scalable face: height > 0 is the cell height (ascent and descent), < 0 the
    // character height (the em), 0 a default height. False when the face cannot be used.
    bool Open(const FaceFile& file, int height, bool antialiased);

    int Ascent() const { return ascent_; }
    int CellHeight() const { return cellHeight_; }

    // Renders the glyph of a Unicode code point; the image stays valid until the next call.
    bool Render(char32_t codePoint, GlyphImage* glyph);

private:
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    bool antialiased_ = true;
    int ascent_ = 0;
    int cellHeight_ = 0;
    std::vector<unsigned char> coverage_;
};

}  // namespace platform
