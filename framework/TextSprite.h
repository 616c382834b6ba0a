// A sprite that draws the line of text of a Font.
#pragma once

#include "Sprite.h"

class Font;

class TextSprite : public Sprite {
public:
    // Init with both arguments; the result is dropped.
    TextSprite(IDirect3DDevice9* device, Font* font);
    ~TextSprite() override;

    // -1 for a null device; else Release, then Sprite::Init (whose result is not looked at), 0.
    int Init(IDirect3DDevice9* device);
    // Init(device), then SetFont when that gave 0.
    int Init(IDirect3DDevice9* device, Font* font);
    int SetFont(Font* font);
    void Release();

    // -3 no device, -4 no ID3DXSprite, -5 no font, -10 or -11 from Begin; else 0.
    int Draw() override;

private:
    Font* font;
};
