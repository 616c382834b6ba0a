// An RGBA colour with components from 0 to 1.
#pragma once
#include <cstdint>

// Carries colour through painting without clamping, so sums and scales may pass 1. Scaled leaves
// alpha alone, while Mixed blends it along with the other channels.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static Color Hex(uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    Color Scaled(float s) const { return {r * s, g * s, b * s, a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color Mixed(const Color& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};
