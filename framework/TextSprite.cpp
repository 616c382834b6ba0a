/*
 * Draws a font's line through the placement and batch of the base sprite. The font is borrowed and
 * never deleted here.
 */
#include "TextSprite.h"

#include "Font.h"

// The font is set to null first because Init returns before Release when the device is null.
TextSprite::TextSprite(IDirect3DDevice9* device, Font* newFont) : font(nullptr) { Init(device, newFont); }

TextSprite::~TextSprite() { Release(); }

int TextSprite::Init(IDirect3DDevice9* newDevice) {
    if (!newDevice) return -1;
    Release();
    Sprite::Init(newDevice);
    return 0;
}

int TextSprite::Init(IDirect3DDevice9* newDevice, Font* newFont) {
    int status = Init(newDevice);
    return status == 0 ? SetFont(newFont) : status;
}

int TextSprite::SetFont(Font* newFont) {
    if (!newFont) return -1;
    font = newFont;
    return 0;
}

void TextSprite::Release() {
    Sprite::Release();
    // A new Init therefore needs SetFont again.
    font = nullptr;
}

int TextSprite::Draw() {
    int status = BeginDraw(font != nullptr);
    if (status != 0) return status;
    font->DrawLine(sprite, colour);
    // Reached only after BeginDraw gave 0, so each End matches a Begin.
    sprite->End();
    return 0;
}
