// Draws UTF-8 text with the system's Japanese gothic face (fontconfig, FreeType).
#pragma once
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Image.h"
#include "Math3d.h"

struct TextStyle {
    int pixelSize = 32;
    Color top{1, 1, 1, 1};     // fill at the top of the glyphs
    Color bottom{1, 1, 1, 1};  // fill at the baseline
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;  // pixels; 0 draws no outline
};

class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    int Width(const std::string& utf8, int pixelSize);
    // Draws with the pen starting at x on the baseline y.
    void Draw(Image& image, const std::string& utf8, int x, int y, const TextStyle& style);

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};
