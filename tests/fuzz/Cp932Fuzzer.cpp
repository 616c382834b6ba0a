// Any bytes as CP932 text: decoded to UTF-8 (as window titles and face names are) and drawn
// by the menu font, clipped through its own sprite and unclipped on one line through another.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <d3dx9.h>

#include "FuzzDevice.h"
#include "GameTexts.h"
#include "win32/CodePage932.h"

namespace {

bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Bytes of the UTF-8 sequence that the lead byte starts; 0 for a byte that starts none.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 0;
}

// Well-formed UTF-8 of scalar values in shortest form.
bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = SequenceLength(lead);
        if (length == 0 || i + length > text.size()) return false;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const unsigned char trail = static_cast<unsigned char>(text[i + k]);
            if ((trail & 0xC0) != 0x80) return false;
            c = c << 6 | (trail & 0x3F);
        }
        const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < shortest[length] || !IsScalarValue(c)) return false;
        i += length;
    }
    return true;
}

ID3DXFont* MenuFont() {
    static ID3DXFont* const font = [] {
        D3DXFONT_DESCA desc{};
        desc.Height = 32;
        desc.Quality = ANTIALIASED_QUALITY;
        desc.PitchAndFamily = VARIABLE_PITCH;
        std::string(GameText::kMenuFontFace).copy(desc.FaceName, sizeof desc.FaceName - 1);
        ID3DXFont* made = nullptr;
        if (FAILED(D3DXCreateFontIndirectA(FuzzDevice(), &desc, &made))) std::abort();
        return made;
    }();
    return font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!IsUtf8(platform::Cp932ToUtf8(text.c_str()))) std::abort();
    for (size_t i = 0; i + 1 < size; i += 2)
        if (!IsScalarValue(platform::Cp932ToCodePoint(unsigned(data[i]) << 8 | data[i + 1]))) std::abort();

    ID3DXFont* font = MenuFont();
    RECT clip = {10, 20, 300, 90};
    font->DrawTextA(nullptr, text.data(), INT(size), &clip, 0, 0xFFFFFFFF);

    ID3DXSprite* sprite = nullptr;
    if (FAILED(D3DXCreateSprite(FuzzDevice(), &sprite))) std::abort();
    sprite->Begin(D3DXSPRITE_ALPHABLEND);
    font->DrawTextA(sprite, text.c_str(), -1, nullptr, DT_NOCLIP | DT_SINGLELINE, 0x80FF8040);
    sprite->End();
    sprite->Release();
    return 0;
}
