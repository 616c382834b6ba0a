/*
 * Describes a part of a texture both in pixels and as fractions of the image. Origin and size are
 * the inputs; the far edges and the coordinates are derived from them by Recompute. The texture is
 * borrowed and must stay alive while the region uses it.
 */
#include "TextureRegion.h"

#include "Texture.h"

namespace {

// pixel / size in double precision, narrowed to float; 0 for an image of size 0.
float Normalise(int32_t pixel, UINT size) { return size == 0 ? 0.0f : float(double(pixel) / double(size)); }

}  // namespace

TextureRegion::TextureRegion() { Clear(); }

TextureRegion::TextureRegion(Texture* texture, int32_t left, int32_t top, int32_t width, int32_t height) {
    Init(texture, left, top, width, height);
}

TextureRegion::~TextureRegion() { Clear(); }

void TextureRegion::Clear() {
    texture = nullptr;
    left = top = right = bottom = 0;
    uLeft = vTop = uRight = vBottom = 0.0f;
    width = height = 0;
}

int TextureRegion::Init(Texture* newTexture, int32_t newLeft, int32_t newTop, int32_t newWidth, int32_t newHeight) {
    // Clearing first means that a null texture leaves an empty region, whereas Bind alone would
    // leave the old one.
    Clear();
    return Bind(newTexture, newLeft, newTop, newWidth, newHeight);
}

int TextureRegion::Bind(Texture* newTexture, int32_t newLeft, int32_t newTop, int32_t newWidth, int32_t newHeight) {
    if (!newTexture) return -1;
    // The texture must be set before the rectangle, because Recompute reads the image size from
    // it.
    SetTexture(newTexture);
    SetRect(newLeft, newTop, newWidth, newHeight);
    return 0;
}

int TextureRegion::SetTexture(Texture* newTexture) {
    if (!newTexture) return -1;
    // The coordinates still refer to the earlier image until Recompute runs.
    texture = newTexture;
    return 0;
}

void TextureRegion::SetOrigin(int32_t newLeft, int32_t newTop) {
    left = newLeft;
    top = newTop;
}

void TextureRegion::SetSize(int32_t newWidth, int32_t newHeight) {
    width = newWidth;
    height = newHeight;
}

void TextureRegion::SetBounds(int32_t newLeft, int32_t newTop, int32_t newWidth, int32_t newHeight) {
    SetOrigin(newLeft, newTop);
    SetSize(newWidth, newHeight);
}

void TextureRegion::SetRect(int32_t newLeft, int32_t newTop, int32_t newWidth, int32_t newHeight) {
    SetBounds(newLeft, newTop, newWidth, newHeight);
    Recompute();
}

void TextureRegion::Recompute() {
    const UINT imageWidth = texture ? texture->GetWidth() : 0;
    const UINT imageHeight = texture ? texture->GetHeight() : 0;
    // For a 256 x 128 image with origin 64, 32 and size 128 x 64, right is 192 and bottom 96, so u
    // runs from 0.25 to 0.75 and v likewise.
    right = left + width;
    bottom = top + height;
    uLeft = Normalise(left, imageWidth);
    vTop = Normalise(top, imageHeight);
    uRight = Normalise(right, imageWidth);
    vBottom = Normalise(bottom, imageHeight);
}

RECT* TextureRegion::GetRect(RECT* rect) const {
    // Copies the stored edges, so right and bottom are those of the last Recompute; rect must not
    // be null.
    rect->left = left;
    rect->top = top;
    rect->right = right;
    rect->bottom = bottom;
    return rect;
}
