#include "TextPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <fontconfig/fontconfig.h>

namespace {

std::vector<uint32_t> Decode(const std::string& utf8) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = utf8[i];
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string JapaneseFontFile() {
    std::string file;
    if (!FcInit()) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcFini();
    return file;
}

}  // namespace

TextPainter::TextPainter() {
    std::string file = JapaneseFontFile();
    if (FT_Init_FreeType(&library_) != 0 || file.empty() || FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
        std::fprintf(stderr, "assetgen: no Japanese font found\n");
        face_ = nullptr;
    }
}

TextPainter::~TextPainter() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

int TextPainter::Width(const std::string& utf8, int pixelSize) {
    if (!face_) return 0;
    FT_Set_Pixel_Sizes(face_, 0, pixelSize);
    long width = 0;
    for (uint32_t cp : Decode(utf8))
        if (FT_Load_Char(face_, cp, FT_LOAD_DEFAULT) == 0) width += face_->glyph->advance.x;
    return static_cast<int>(width >> 6);
}

void TextPainter::Draw(Image& image, const std::string& utf8, int x, int y, const TextStyle& style) {
    if (!face_) return;
    FT_Set_Pixel_Sizes(face_, 0, style.pixelSize);
    int pad = static_cast<int>(std::ceil(style.outlineWidth)) + 1;
    int width = Width(utf8, style.pixelSize) + 2 * pad;
    int ascent = style.pixelSize, descent = style.pixelSize / 3;
    int height = ascent + descent + 2 * pad;
    // Coverage of the glyphs, pen at (pad, pad + ascent).
    std::vector<float> mask(width * height, 0.0f);
    int pen = pad;
    for (uint32_t cp : Decode(utf8)) {
        if (FT_Load_Char(face_, cp, FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot g = face_->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                int mx = pen + g->bitmap_left + static_cast<int>(col),
                    my = pad + ascent - g->bitmap_top + static_cast<int>(row);
                if (mx >= 0 && my >= 0 && mx < width && my < height)
                    mask[my * width + mx] =
                        std::max(mask[my * width + mx], g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0f);
            }
        pen += static_cast<int>(g->advance.x >> 6);
    }
    int left = x - pad, top = y - ascent - pad;
    if (style.outlineWidth > 0) {
        int r = pad - 1;
        for (int my = 0; my < height; ++my)
            for (int mx = 0; mx < width; ++mx) {
                float cover = 0;
                for (int dy = -r; dy <= r && cover < 1; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        int sx = mx + dx, sy = my + dy;
                        if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                        float falloff =
                            Clamp01(style.outlineWidth + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
                        cover = std::max(cover, mask[sy * width + sx] * falloff);
                    }
                image.Blend(left + mx, top + my, style.outline, cover);
            }
    }
    for (int my = 0; my < height; ++my)
        for (int mx = 0; mx < width; ++mx) {
            float t = Clamp01(static_cast<float>(my - pad) / ascent);
            image.Blend(left + mx, top + my, style.top.Mixed(style.bottom, t), mask[my * width + mx]);
        }
}
