/*
 * Creates a D3DX font from a description and draws a caller-supplied string with it. Create comes
 * first and SetText after it, because Create begins by releasing the old font and clearing the
 * text pointer. Drawing needs both and returns -1 if either is missing.
 */
#include "Font.h"

#include <cstring>

namespace {

// True for the first byte of a two-byte Shift-JIS character.
bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// Copies as many whole characters of name as fit before the terminator of target.
void CopyFaceName(const char* name, char (&target)[32]) {
    size_t length = 0;
    while (name && name[length]) {
        // A lead byte right before the terminator counts as one byte, so the scan can't step over
        // the end. A pair starting at byte 30 would end at 32, past the 31 usable bytes, so the
        // copy stops at 30 and doesn't split the character.
        size_t next = length + (IsLeadByte(static_cast<unsigned char>(name[length])) && name[length + 1] ? 2 : 1);
        if (next > sizeof(target) - 1) break;
        length = next;
    }
    std::memset(target, 0, sizeof(target));
    if (length > 0) std::memcpy(target, name, length);
}

}  // namespace

Font::Font(IDirect3DDevice9* newDevice, const char* faceName, UINT width, INT height, UINT weight, BOOL italic,
           UINT mipLevels, DWORD charSet, DWORD outputPrecision, DWORD quality, DWORD pitchAndFamily) {
    Reset();
    Create(newDevice, faceName, width, height, weight, italic, mipLevels, charSet, outputPrecision, quality,
           pitchAndFamily);
}

Font::~Font() { Release(); }

void Font::Reset() {
    device = nullptr;
    desc = D3DXFONT_DESCA();
    font = nullptr;
    text = nullptr;
}

int Font::Create(IDirect3DDevice9* newDevice, const char* faceName, UINT width, INT height, UINT weight, BOOL italic,
                 UINT mipLevels, DWORD charSet, DWORD outputPrecision, DWORD quality, DWORD pitchAndFamily) {
    // Checked before Release, so a null device leaves the existing font in place.
    if (!newDevice) return -1;
    Release();
    // The description is filled after Release, which clears it.
    desc.Height = height;
    desc.Width = width;
    desc.Weight = weight;
    desc.MipLevels = mipLevels;
    desc.Italic = italic;
    desc.CharSet = BYTE(charSet);
    desc.OutputPrecision = BYTE(outputPrecision);
    desc.Quality = BYTE(quality);
    desc.PitchAndFamily = BYTE(pitchAndFamily);
    device = newDevice;
    CopyFaceName(faceName, desc.FaceName);
    return SUCCEEDED(D3DXCreateFontIndirectA(device, &desc, &font)) ? 0 : -2;
}

int Font::SetText(const char* newText) {
    if (!newText) return -1;
    // Keeps the pointer without copying, so the caller's string must stay valid and in place while
    // it may be drawn.
    text = newText;
    return 0;
}

void Font::Release() {
    if (font) font->Release();
    Reset();
}

int Font::DrawText(ID3DXSprite* sprite, INT count, RECT* rect, DWORD format, D3DCOLOR colour) {
    if (!font || !text) return -1;
    // A count of -1 makes D3DX measure the NUL-terminated text itself. The result of the call is
    // dropped, so 0 means that drawing was attempted.
    font->DrawTextA(sprite, text, count, rect, format, colour);
    return 0;
}

int Font::DrawLine(ID3DXSprite* sprite, D3DCOLOR colour) {
    return DrawText(sprite, text ? INT(std::strlen(text)) : 0, nullptr, DT_SINGLELINE, colour);
}
