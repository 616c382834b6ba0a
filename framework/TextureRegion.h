// A pixel rectangle of a Texture with its texture coordinates, normalised to the image size.
#pragma once

#include <cstdint>

#include <windows.h>

class Texture;

class TextureRegion {
public:
    TextureRegion();
    TextureRegion(Texture* texture, int32_t left, int32_t top, int32_t width, int32_t height);
    ~TextureRegion();

    void Clear();
    // Clear, then Bind.
    int Init(Texture* texture, int32_t left, int32_t top, int32_t width, int32_t height);
    // -1 for a null texture; else SetTexture, SetRect, 0.
    int Bind(Texture* texture, int32_t left, int32_t top, int32_t width, int32_t height);
    int SetTexture(Texture* texture);
    // These three leave right, bottom and the coordinates until Recompute.
    void SetOrigin(int32_t left, int32_t top);
    void SetSize(int32_t width, int32_t height);
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    // SetBounds, then Recompute.
    void SetRect(int32_t left, int32_t top, int32_t width, int32_t height);
    // Right and bottom from the origin and size; the coordinates divided by the image size
    // (0 where the texture has no image).
    void Recompute();

    Texture* GetTexture() const { return texture; }
    RECT* GetRect(RECT* rect) const;
    float GetULeft() const { return uLeft; }
    float GetVTop() const { return vTop; }
    float GetURight() const { return uRight; }
    float GetVBottom() const { return vBottom; }
    float GetWidth() const { return float(width); }
    float GetHeight() const { return float(height); }

private:
    Texture* texture;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    float uLeft;
    float vTop;
    float uRight;
    float vBottom;
    int32_t width;
    int32_t height;
};
