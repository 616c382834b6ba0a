/*
 * Holds the data that sets the two characters apart, and the curve that both hair shapes start
 * from. Each character is a static object built on the first call, so the returned reference stays
 * valid and later calls give the same object.
 */
#include "CharacterDesign.h"

#include <cmath>

// Blends from the nape to the bangs by the squared cosine: s = 0 gives 0.14, s = 0.5 gives 0.57,
// and s = 0.25 lies halfway between 0.5 and 0.14, at 0.32. The values at s = 0 and s = 1 agree, so
// the line closes around the head.
float HairLine(float s) {
    float back = std::pow(std::cos(kPi * s), 2.0f);
    // The absolute sine over 7 periods makes 14 arches between 0.5 and 0.57, with sharp corners at
    // 0.57 where the sine is zero.
    float bangs = 0.57f - 0.07f * std::fabs(std::sin(s * 2 * kPi * 7));
    return Lerp(bangs, 0.14f, back);
}

const CharacterDesign& Oriha() {
    // Values are matched to the fields by position, so a field added or moved in CharacterDesign
    // needs the same change in both lists. The slots 0, 2, 1 send the face to the third file and
    // the prop to the second.
    static const CharacterDesign design{"oriha",
                                        "01_",
                                        {"oriha.tga", "oriha_harai.tga", "oriha_face.tga"},
                                        {0, 2, 1},
                                        PropKind::Wand,
                                        false,
                                        true,
                                        0.32f,
                                        0.62f,
                                        0.6f,
                                        Color::Hex(0x2A2238),
                                        Color::Hex(0x120E1C),
                                        Color::Hex(0xC8324A),
                                        Color::Hex(0xF6F2EE),
                                        Color::Hex(0xD82D3C),
                                        Color::Hex(0xC8202E),
                                        Color::Hex(0xF0C050),
                                        Color::Hex(0xF8F8F8),
                                        Color::Hex(0xE8E0D8),
                                        Color::Hex(0x8A2A20),
                                        Color::Hex(0xE02838)};
    return design;
}

const CharacterDesign& Kesuna() {
    // Here the slots run in part order: body, face, then the broom's texture in the third file.
    static const CharacterDesign design{"kesuna",
                                        "02_",
                                        {"kesu_body.tga", "kesu_face.tga", "houki.tga"},
                                        {0, 1, 2},
                                        PropKind::Broom,
                                        true,
                                        false,
                                        0.78f,
                                        0.72f,
                                        1.0f,
                                        Color::Hex(0xF2C848),
                                        Color::Hex(0xC08A28),
                                        Color::Hex(0x3A8CE0),
                                        Color::Hex(0x4A2C7A),
                                        Color::Hex(0xF4F0F8),
                                        Color::Hex(0x3A2266),
                                        Color::Hex(0xF4F0F8),
                                        Color::Hex(0x2A1A40),
                                        Color::Hex(0xF07830),
                                        Color::Hex(0x402418),
                                        Color::Hex(0xF08A28)};
    return design;
}
