/*
 * Draws one borrowed texture region through the ID3DXSprite kept by the base class. Init must
 * supply a device and a region before Draw gets past BeginDraw; Release forgets the region without
 * deleting it.
 */
#include "ImageSprite.h"

#include "Texture.h"
#include "TextureRegion.h"

ImageSprite::ImageSprite(IDirect3DDevice9* device, TextureRegion* newRegion) : region(nullptr) {
    Init(device, newRegion);
}

ImageSprite::~ImageSprite() { Release(); }

int ImageSprite::Init(IDirect3DDevice9* newDevice) {
    if (!newDevice) return -1;
    Release();
    Sprite::Init(newDevice);
    return 0;
}

int ImageSprite::Init(IDirect3DDevice9* newDevice, TextureRegion* newRegion) {
    // Init(device) has already cleared the old region, so a null newRegion gives -1 and leaves
    // none set.
    int status = Init(newDevice);
    return status == 0 ? SetRegion(newRegion) : status;
}

int ImageSprite::SetRegion(TextureRegion* newRegion) {
    if (!newRegion) return -1;
    region = newRegion;
    return 0;
}

void ImageSprite::Release() {
    Sprite::Release();
    region = nullptr;
}

int ImageSprite::Draw() {
    // A status of 0 means that a region is set and a Begin is open, which End below must close.
    int status = BeginDraw(region != nullptr);
    if (status != 0) return status;
    const Texture* texture = region->GetTexture();
    RECT source;
    sprite->Draw(texture ? texture->GetTexture() : nullptr, region->GetRect(&source), nullptr, nullptr, colour);
    sprite->End();
    return 0;
}
