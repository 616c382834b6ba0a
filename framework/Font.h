// An ID3DXFont and the caller's line of Shift-JIS text, which it points at without copying.
#pragma once

#include <d3dx9.h>

class Font {
public:
    // Reset, then Create; the result is dropped.
    Font(IDirect3DDevice9* device, const char* faceName, UINT width, INT height, UINT weight, BOOL italic,
         UINT mipLevels, DWORD charSet, DWORD outputPrecision, DWORD quality, DWORD pitchAndFamily);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    void Reset();
    // -1 null device; else Release, the description filled, D3DXCreateFontIndirectA: 0, or -2.
    // A face name over 31 bytes is cut after the last whole character that fits.
    int Create(IDirect3DDevice9* device, const char* faceName, UINT width, INT height, UINT weight, BOOL italic,
               UINT mipLevels, DWORD charSet, DWORD outputPrecision, DWORD quality, DWORD pitchAndFamily);
    // -1 for null (the old text stays); else the pointer is kept, 0.
    int SetText(const char* text);
    void Release();

    // ID3DXFont::DrawTextA with the text: 0, or -1 without an ID3DXFont or a text.
    int DrawText(ID3DXSprite* sprite, INT count, RECT* rect, DWORD format, D3DCOLOR colour);
    // The whole text on one line from the sprite's origin.
    int DrawLine(ID3DXSprite* sprite, D3DCOLOR colour);

private:
    IDirect3DDevice9* device;
    D3DXFONT_DESCA desc;
    ID3DXFont* font;
    const char* text;
};
