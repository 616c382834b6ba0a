// A sprite that draws the pixel rectangle of a TextureRegion.
#pragma once

#include "Sprite.h"

class TextureRegion;

class ImageSprite : public Sprite {
public:
    // Init with both arguments; the result is dropped.
    ImageSprite(IDirect3DDevice9* device, TextureRegion* region);
    ~ImageSprite() override;

    // -1 for a null device; else Release, then Sprite::Init (whose result is not looked at), 0.
    int Init(IDirect3DDevice9* device);
    // Init(device), then SetRegion when that gave 0.
    int Init(IDirect3DDevice9* device, TextureRegion* region);
    int SetRegion(TextureRegion* region);
    void Release();

    // -3 no device, -4 no ID3DXSprite, -5 no region, -10 or -11 from Begin; else 0.
    int Draw() override;

private:
    TextureRegion* region;
};
