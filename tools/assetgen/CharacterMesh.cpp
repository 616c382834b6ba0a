/*
 * Models a character from simple surfaces and skins it to the skeleton. Head, Body and Prop add
 * their shapes to one MeshBuilder. Material, texture region and bone are set on it ahead of the
 * shapes they are meant for, so moving a call can change how later shapes look or move. The figure
 * faces -z with y up, and its left side is at positive x. BuildCharacterMesh then adds the outline
 * shell and scales the result last, so the sizes in the code are in unscaled units.
 */
#include "CharacterMesh.h"

#include <algorithm>
#include <cmath>

#include "Curve.h"
#include "Skeleton.h"

namespace {

// A sub-rectangle of a region, given in the region's own 0..1 coordinates.
UvRegion Part(const UvRegion& r, float u0, float u1) {
    // Splits across u and keeps the full height in v. The first half of kHat becomes u 0.5 to
    // 0.75.
    return {Lerp(r.u0, r.u1, u0), r.v0, Lerp(r.u0, r.u1, u1), r.v1};
}

void Head(MeshBuilder& b, const CharacterDesign& d) {
    b.SetMaterial(kPartFace);
    // The plain kHead is the bone, while atlas::kHead in the next line is the texture region.
    b.SetBone(kHead);
    b.SetRegion(atlas::kHead);
    b.Ellipsoid({0, 2.62f, 0}, {0.46f, 0.48f, 0.44f}, 18, 10);

    // Hair cap over the top and back, its front edge cut into bangs.
    b.SetRegion(atlas::kHairCap);
    b.Surface(20, 9, [](float s, float t) {
        float low = HairLine(s) + 0.025f;
        // At the front low is 0.595, so the hair ends at 0.405 pi, a little above the middle of
        // the head. At the back low is 0.165, which takes it down to 0.835 pi, near the nape.
        float lat = kPi * (1 - Lerp(low, 1.0f, t));  // from the top (0) to the bottom (pi)
        float angle = 2 * kPi * s;
        Vec3 dir{std::sin(angle) * std::sin(lat), std::cos(lat), std::cos(angle) * std::sin(lat)};
        // The radii are slightly larger than those of the head, 0.5 against 0.46 across, so the
        // cap lies outside the skin.
        Vec3 p{dir.x * 0.5f, 2.64f + dir.y * 0.53f, 0.015f + dir.z * 0.49f};
        return SurfacePoint{p, dir};
    });

    // Locks in front of the ears.
    b.SetRegion(atlas::kHairLocks);
    float lockEnd = d.longHair ? 1.75f : 2.15f;
    for (float side : {1.0f, -1.0f})
        b.Tube(
            {side * 0.37f, 2.72f, -0.12f}, {side * 0.36f, lockEnd, -0.2f},
            [](float t) {
                // The radius goes to zero at the end, which closes the lock in a point.
                float r = Curve({{0, 0.08f}, {0.8f, 0.055f}, {1, 0.0f}})(t);
                return Vec2{r * 0.8f, r};
            },
            6, 5);

    // Back hair, swaying from its own bone.
    Vec3 start{0, 2.66f, 0.2f};
    Vec3 end = d.longHair ? Vec3{0, 1.3f, 0.36f} : Vec3{0, 1.95f, 0.3f};
    // The head holds the first 0.3 of the length so the hair stays attached, and by 0.65 the
    // hair's own bone has taken over.
    b.SetBoneRamp({{0.0f, kHead}, {0.3f, kHead}, {0.65f, kHairBack}});
    b.Tube(
        start, end,
        [&d](float t) {
            float wide = d.longHair ? Curve({{0, 0.44f}, {0.5f, 0.47f}, {0.92f, 0.34f}, {1, 0.05f}})(t)
                                    : Curve({{0, 0.46f}, {0.6f, 0.48f}, {0.9f, 0.4f}, {1, 0.05f}})(t);
            float deep = Curve({{0, 0.24f}, {0.5f, 0.13f}, {1, 0.04f}})(t);
            return Vec2{wide, deep};
        },
        16, 8);

    b.SetBone(kHead);
    if (d.witchHat) {
        b.SetRegion(Part(atlas::kHat, 0, 0.5f));
        b.Surface(20, 8, [](float s, float t) {
            float angle = 2 * kPi * s;
            float r = 0.44f * std::pow(1 - t, 1.1f);
            // The t * t term bends the cone backwards: the base is centred at z 0.02 and the tip
            // at 0.32.
            Vec3 centre{0, 2.98f + 0.56f * t, 0.02f + 0.3f * t * t};
            Vec3 radial{std::sin(angle) * r, 0, std::cos(angle) * r};
            // At the tip the radius is zero and gives no direction, so the normal points straight
            // up there.
            return SurfacePoint{centre + radial, Length(radial) > 1e-6f ? radial : Vec3{0, 1, 0}};
        });
        b.SetRegion(Part(atlas::kHat, 0.5f, 1));
        // The brim is two sheets with opposite normals, the lower one 0.025 beneath, so it has a
        // surface from above and from below.
        for (float face : {1.0f, -1.0f})
            b.Surface(24, 3, [face](float s, float t) {
                float angle = 2 * kPi * s;
                float r = Lerp(0.38f, 0.9f, t);
                // The brim droops towards its rim, and the cosine raises the back by 0.03 and
                // lowers the front by as much.
                float y = 3.0f - 0.08f * t * t + std::cos(angle) * 0.03f - (face < 0 ? 0.025f : 0.0f);
                return SurfacePoint{{std::sin(angle) * r, y, 0.02f + std::cos(angle) * r}, Vec3{0, face, 0}};
            });
    } else {
        b.SetRegion(atlas::kHat);
        for (float side : {1.0f, -1.0f}) b.Ellipsoid({side * 0.2f, 2.98f, 0.36f}, {0.18f, 0.11f, 0.06f}, 10, 6);
        b.Ellipsoid({0, 2.97f, 0.39f}, {0.07f, 0.07f, 0.05f}, 8, 6);
    }
}

void Body(MeshBuilder& b, const CharacterDesign& d) {
    b.SetMaterial(kPartBody);

    b.SetRegion(atlas::kSkin);
    b.SetBoneRamp({{0.0f, kSpine}, {0.5f, kHead}});
    b.Tube(
        {0, 1.98f, 0.02f}, {0, 2.34f, 0.02f},
        [](float) {
            return Vec2{0.085f, 0.085f};
        },
        8, 2);

    b.SetRegion(atlas::kTorso);
    b.SetBoneRamp({{0.0f, kHips}, {0.35f, kSpine}});
    b.Tube(
        {0, 1.22f, 0}, {0, 2.14f, 0.01f},
        [](float t) {
            float r = Curve({{0, 0.26f}, {0.55f, 0.32f}, {0.8f, 0.3f}, {0.95f, 0.17f}, {1, 0.09f}})(t);
            return Vec2{r, r * 0.74f};
        },
        16, 6);

    // Skirt: its hem follows the legs part of the way, each side more its own leg.
    b.SetRegion(atlas::kSkirt);
    float hemRadius = d.hemRadius;
    // The legs take up to half the weight, growing with t squared from none at the waist. At the
    // hem, x = 0.3 gives hips 0.5 and left thigh 0.5, and x = 0 gives each thigh 0.25. The three
    // weights add up to 1.
    b.SetSkin([](float, float t, const Vec3& p) {
        float leg = 0.5f * t * t, left = leg * (0.5f + 0.5f * std::clamp(p.x / 0.3f, -1.0f, 1.0f));
        return std::vector<Influence>{{kHips, 1 - leg}, {kThighL, left}, {kThighR, leg - left}};
    });
    for (bool lining : {false, true})
        b.Tube(
            {0, 1.36f, 0}, {0, d.hemHeight, 0.02f},
            [hemRadius](float t) {
                // An exponent below 1 widens the skirt faster near the waist than a straight cone
                // would.
                float r = Lerp(0.29f, hemRadius, std::pow(t, 0.85f));
                return Vec2{r, r * 0.86f};
            },
            18, 5, {0, 0, 1}, lining);

    b.SetRegion(atlas::kSleeve);
    bool wide = d.prop == PropKind::Wand;
    for (float side : {1.0f, -1.0f}) {
        int upper = side > 0 ? kUpperArmL : kUpperArmR, fore = side > 0 ? kForeArmL : kForeArmR;
        // The forearm takes over between 0.42 and 0.58, around the elbow in the middle of the
        // tube.
        b.SetBoneRamp({{0.0f, kSpine}, {0.12f, upper}, {0.42f, upper}, {0.58f, fore}});
        for (bool lining : {false, true}) {
            // Narrow sleeves get no lining, while the wide ones open to 0.25 at the wrist, where
            // the inside can be seen.
            if (lining && !wide) continue;
            b.Tube(
                {side * 0.3f, 2.04f, 0}, {side * 0.58f, 1.2f, 0},
                [wide](float t) {
                    float r = wide ? Curve({{0, 0.12f}, {0.35f, 0.15f}, {1, 0.25f}})(t)
                                   : Curve({{0, 0.11f}, {0.15f, 0.15f}, {0.4f, 0.095f}, {0.9f, 0.085f}, {1, 0.11f}})(t);
                    return Vec2{r, r * 0.85f};
                },
                12, 6, {0, 0, 1}, lining);
        }
        b.SetRegion(atlas::kSkin);
        // The right hand follows kHandR, the bone that Prop uses, so hand and prop move together.
        // The left hand goes with its forearm.
        b.SetBone(side > 0 ? kForeArmL : kHandR);
        b.Ellipsoid({side * 0.615f, 1.09f, -0.01f}, {0.065f, 0.1f, 0.075f}, 6, 4);
        // Sets the sleeve region again for the second arm, because the hand switched it to skin.
        b.SetRegion(atlas::kSleeve);
    }

    for (float side : {1.0f, -1.0f}) {
        int thigh = side > 0 ? kThighL : kThighR, shin = side > 0 ? kShinL : kShinR;
        b.SetRegion(atlas::kLeg);
        b.SetBoneRamp({{0.0f, kHips}, {0.1f, thigh}, {0.44f, thigh}, {0.6f, shin}});
        b.Tube(
            {side * 0.17f, 1.24f, 0}, {side * 0.17f, 0.1f, 0},
            [](float t) {
                float r = Curve({{0, 0.13f}, {0.5f, 0.085f}, {0.65f, 0.08f}, {1, 0.06f}})(t);
                return Vec2{r, r};
            },
            8, 7);
        b.SetRegion(atlas::kShoe);
        b.SetBone(shin);
        // The centre height equals the vertical radius, so the sole touches y = 0, and the shift
        // to -0.05 puts the toes in front.
        b.Ellipsoid({side * 0.17f, 0.085f, -0.05f}, {0.09f, 0.085f, 0.16f}, 8, 5);
    }

    // A bow on the chest.
    b.SetRegion(atlas::kAccent);
    b.SetBone(kSpine);
    for (float side : {1.0f, -1.0f}) b.Ellipsoid({side * 0.1f, 1.9f, -0.25f}, {0.1f, 0.07f, 0.04f}, 6, 4);
    b.Ellipsoid({0, 1.9f, -0.27f}, {0.04f, 0.045f, 0.035f}, 8, 6);
}

void Prop(MeshBuilder& b, const CharacterDesign& d) {
    b.SetMaterial(kPartProp);
    b.SetBone(kHandR);
    // Makes a profile of constant radius that closes at both ends: k is 0 at t = 0 and t = 1 and
    // reaches 1 within 0.025 of either end. The radius is captured by value because the returned
    // function outlives the call.
    auto rounded = [](float radius) {
        return [radius](float t) {
            float k = std::sqrt(Clamp01(std::min(t, 1 - t) * 40));
            return Vec2{radius * k, radius * k};
        };
    };
    b.SetRegion(atlas::kHandle);
    if (d.prop == PropKind::Wand) {
        // The shaft runs close to the right hand, which is centred at x -0.615 and y 1.09.
        Vec3 top{-0.6f, 2.25f, -0.14f};
        b.Tube({-0.6f, 0.85f, 0.0f}, top, rounded(0.032f), 8, 12);
        // Zigzag paper streamers hanging from the top.
        b.SetRegion(atlas::kPropHead);
        for (int i = 0; i < 4; ++i) {
            // Spreads the four streamers a quarter turn apart, at 45, 135, 225 and 315 degrees.
            float a = kPi * (0.25f + 0.5f * i);
            Vec3 out{std::cos(a), 0, std::sin(a)};
            Vec3 across{-out.z, 0, out.x};
            for (float face : {1.0f, -1.0f})
                b.Surface(2, 12, [=](float s, float t) {
                    float zig = std::fabs(std::fmod(t * 4, 1.0f) - 0.5f) * 2;  // 1, 0, 1 ... along the strip
                    Vec3 p = top + out * (0.03f + 0.05f * t + 0.04f * zig) + Vec3{0, -0.62f * t, 0} +
                             across * ((s - 0.5f) * 0.09f);
                    return SurfacePoint{p, out * face};
                });
        }
    } else {
        b.Tube({-0.64f, 2.4f, 0.08f}, {-0.62f, 0.6f, 0.0f}, rounded(0.036f), 8, 14);
        b.SetRegion(atlas::kPropHead);
        // The bristles start at 0.74, above the lower end of the handle at 0.6, so the two overlap
        // without a gap.
        b.Tube(
            {-0.62f, 0.74f, 0.0f}, {-0.61f, 0.04f, -0.01f},
            [](float t) {
                float r =
                    Curve({{0, 0.03f}, {0.1f, 0.07f}, {0.2f, 0.075f}, {0.9f, 0.22f}, {0.97f, 0.2f}, {1, 0.0f}})(t);
                return Vec2{r, r * 0.8f};
            },
            16, 12);
    }
}

// The ink line of a cel-shaded figure: a copy of the body and head pushed out along the
// normals, turned inside out so that only its rim beyond the silhouette shows, painted with
// the outline colour of the body texture.
void AddOutline(Mesh& mesh, float width) {
    // The count is taken before the loop because the shell's triangles are appended to the same
    // list. Testing the growing size would outline the outline without end.
    const size_t triangles = mesh.triangles.size();
    // Maps an original vertex to its copy, or -1 while there is none. Triangles that share a
    // vertex then share the copy too, which keeps the shell joined wherever the original is.
    std::vector<int> copyOf(mesh.vertices.size(), -1);
    Vec2 ink{(atlas::kOutline.u0 + atlas::kOutline.u1) / 2, (atlas::kOutline.v0 + atlas::kOutline.v1) / 2};
    for (size_t t = 0; t < triangles; ++t) {
        // Works on copies of the triangle and vertices, since push_back may move the lists and
        // leave references dangling.
        Triangle shell = mesh.triangles[t];
        if (shell.material == kPartProp) continue;
        for (uint32_t& index : shell.index) {
            if (copyOf[index] < 0) {
                Vertex v = mesh.vertices[index];
                v.position += v.normal * width;
                v.normal = v.normal * -1.0f;
                v.uv = ink;
                copyOf[index] = static_cast<int>(mesh.vertices.size());
                mesh.vertices.push_back(v);
            }
            index = static_cast<uint32_t>(copyOf[index]);
        }
        // Swapping two corners reverses the winding, which turns the triangle inside out to match
        // the flipped normal.
        std::swap(shell.index[1], shell.index[2]);
        // The ink colour is in the body texture, so the shell of the head has to change to that
        // material as well.
        shell.material = kPartBody;
        mesh.triangles.push_back(shell);
    }
}

}  // namespace

Mesh BuildCharacterMesh(const CharacterDesign& design) {
    MeshBuilder b;
    Head(b, design);
    Body(b, design);
    Prop(b, design);
    Mesh mesh = b.Result();
    // The outline needs the finished parts, and it is added before scaling so that its width of
    // 0.018 scales with the figure.
    AddOutline(mesh, 0.018f);
    for (Vertex& v : mesh.vertices) v.position = v.position * kCharacterScale;
    return mesh;
}
