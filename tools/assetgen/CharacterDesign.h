// What tells the two characters apart, and where each part lies in its texture.
#pragma once
#include <string>

#include "Color.h"
#include "MeshBuilder.h"

// The three textures of a character, by what they paint.
enum CharacterPart { kPartBody, kPartFace, kPartProp, kPartCount };

namespace atlas {
// Body texture.
constexpr UvRegion kTorso{0.0f, 0.0f, 0.5f, 0.5f};
constexpr UvRegion kSkirt{0.5f, 0.0f, 1.0f, 0.5f};
constexpr UvRegion kSleeve{0.0f, 0.5f, 0.5f, 0.75f};
constexpr UvRegion kLeg{0.0f, 0.75f, 0.5f, 1.0f};
constexpr UvRegion kSkin{0.5f, 0.5f, 0.75f, 0.75f};
constexpr UvRegion kShoe{0.75f, 0.5f, 1.0f, 0.75f};
constexpr UvRegion kAccent{0.5f, 0.75f, 0.75f, 1.0f};
constexpr UvRegion kOutline{0.75f, 0.75f, 1.0f, 1.0f};
// Face texture.
constexpr UvRegion kHead{0.0f, 0.0f, 1.0f, 0.5f};
constexpr UvRegion kHairCap{0.0f, 0.5f, 0.25f, 1.0f};
constexpr UvRegion kHairLocks{0.25f, 0.5f, 0.5f, 1.0f};
constexpr UvRegion kHat{0.5f, 0.5f, 1.0f, 1.0f};
// Prop texture.
constexpr UvRegion kHandle{0.0f, 0.0f, 0.25f, 1.0f};
constexpr UvRegion kPropHead{0.25f, 0.0f, 1.0f, 1.0f};
}  // namespace atlas

// Where the hair begins on the head (t: 0 chin, 1 top) at s around it (0 back, 0.5 front):
// low at the nape, bangs cut in points over the brow. The painted hair reaches a little lower
// than the hair cap, so no skin shows under its edge.
float HairLine(float s);

enum class PropKind { Wand, Broom };

struct CharacterDesign {
    std::string folder;          // under material/character/
    std::string clipPrefix;      // "01_" or "02_"
    std::string textureFile[3];  // texture slots 0, 1, 2
    int slotOfPart[kPartCount];  // which slot paints each part
    PropKind prop;
    bool witchHat;
    bool longHair;
    float hemHeight;  // skirt hem above the ground
    float hemRadius;
    float stride;  // how far the legs swing when running (1: fully); less under a long skirt
    Color hair, hairShade, eyes, top, topAccent, skirt, skirtAccent, legs, legsAccent, shoes, accent;
};

const CharacterDesign& Oriha();
const CharacterDesign& Kesuna();
