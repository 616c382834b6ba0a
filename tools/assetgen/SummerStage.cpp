#include "SummerStage.h"

#include <cmath>
#include <filesystem>

#include "MeshBuilder.h"
#include "Noise.h"
#include "StageScene.h"
#include "SummerMountains.h"
#include "SummerTextures.h"
#include "XWriter.h"

namespace {

constexpr float kGround = 70, kPlaza = 120, kEdge = 880, kSkyRadius = 900;
constexpr float kRingInner = 64, kRingOuter = 67;
constexpr float kHillsFoot = 380;  // the field is flat out to here

float GroundHeight(float x, float z) {
    float r = std::hypot(x, z);
    float around = std::atan2(x, z) / (2 * kPi) + 0.5f;
    float hills = 0.6f + 0.4f * FractalNoise(around, 0.3f, 6, 3, 131);
    return kGround + 32 * SmoothStep((r - kHillsFoot) / (kEdge - kHillsFoot)) * hills;
}

SurfacePoint Ring(float s, float radius) {
    Vec3 p = RingDirection(s) * radius;
    return {{p.x, GroundHeight(p.x, p.z), p.z}, {0, 1, 0}};
}

void Ground(MeshBuilder& b) {
    // Flagstones with a kerb ring between the fighters' starting places and the plaza's edge;
    // flat ground needs no rows between its edges.
    b.SetMaterial(kSumPlaza);
    b.SetPlanarUv(0, 0, 9);
    b.Surface(64, 1, [](float s, float t) { return Ring(s, kRingInner * t); });
    b.Surface(96, 1, [](float s, float t) { return Ring(s, Lerp(kRingOuter, kPlaza, t)); });
    b.SetMaterial(kSumRing);
    b.SetRegion({0, 0, 1, 1, 24, 1});
    b.Surface(240, 1, [](float s, float t) { return Ring(s, Lerp(kRingInner, kRingOuter, t)); });
    b.SetMaterial(kSumGrass);
    b.SetPlanarUv(0, 0, 14);
    b.Surface(96, 1, [](float s, float t) { return Ring(s, Lerp(kPlaza, kHillsFoot, t)); });
    // Outwards first, then round: the triangles of one sector of the hills follow each other.
    b.Surface(12, 96, [](float s, float t) { return Ring(t, Lerp(kHillsFoot, kEdge, s)); });
}

// Each range a curtain leaning away from the plaza, its upper edge the ridge line; straight
// from foot to ridge, so one row.
void Mountains(MeshBuilder& b) {
    b.SetMaterial(kSumMountain);
    for (const MountainRange& range : kMountainRanges) {
        b.SetRegion({0, range.v0, 1, range.v1});
        b.Surface(720, 1, [&range](float s, float t) {
            Vec3 dir = RingDirection(s);
            Vec3 p = dir * (range.radius + 15 * t) + Vec3{0, Lerp(range.foot, RidgeHeight(range, s), t), 0};
            return SurfacePoint{p, dir * -1.0f};
        });
    }
}

void Tree(MeshBuilder& b, float x, float z, float size) {
    float y = GroundHeight(x, z) - 0.5f;
    b.SetMaterial(kSumTree);
    b.SetRegion({0, 0, 0.25f, 1});
    b.Tube(
        {x, y, z}, {x, y + 15 * size, z},
        [size](float t) {
            return Vec2{(1.6f - 0.6f * t) * size, (1.6f - 0.6f * t) * size};
        },
        6, 1);
    b.SetRegion({0.25f, 0, 1, 1});
    b.Ellipsoid({x, y + 17 * size, z}, Vec3{8.5f, 6.5f, 8.5f} * size, 8, 5);
    b.Ellipsoid({x - 2 * size, y + 22 * size, z + size}, Vec3{6.5f, 5.2f, 6.5f} * size, 7, 4);
    b.Ellipsoid({x + 1.5f * size, y + 26 * size, z - size}, Vec3{4.5f, 4, 4.5f} * size, 6, 3);
}

void Trees(MeshBuilder& b) {
    for (int i = 0; i < 48; ++i) {
        float a = 2 * kPi * (i + Hash(i, 0, 151)) / 48;
        if (std::fabs(std::remainder(a, 2 * kPi)) < 0.22f) continue;  // keep the way to the gate open
        float r = 240 + 430 * Hash(i, 1, 151);
        Tree(b, std::sin(a) * r, std::cos(a) * r, 0.85f + 0.6f * Hash(i, 2, 151));
    }
    // Bushes round the plaza.
    b.SetRegion({0.25f, 0, 1, 1});
    for (int i = 0; i < 28; ++i) {
        float a = 2 * kPi * (i + 0.5f * Hash(i, 3, 152)) / 28, r = kPlaza + 12 + 8 * Hash(i, 4, 152);
        float x = std::sin(a) * r, z = std::cos(a) * r;
        b.Ellipsoid({x, GroundHeight(x, z) + 1.5f, z}, Vec3{5, 3.5f, 5} * (0.8f + 0.5f * Hash(i, 5, 152)), 8, 4);
    }
}

void Torii(MeshBuilder& b, float z) {
    float y = GroundHeight(0, z) - 1;
    b.SetMaterial(kSumTorii);
    b.SetRegion({0, 0, 1, 0.75f});
    for (float x : {-11.0f, 11.0f})
        b.Tube(
            {x, y, z}, {x, y + 29, z},
            [](float) {
                return Vec2{1.8f, 1.8f};
            },
            12, 1);
    b.Box({-15, y + 20, z - 1.2f}, {15, y + 22.5f, z + 1.2f});
    b.Box({-1.2f, y + 22.5f, z - 1}, {1.2f, y + 27, z + 1});
    b.Box({-17, y + 27, z - 2.2f}, {17, y + 29, z + 2.2f});
    b.SetRegion({0, 0.75f, 1, 1});
    b.Box({-18.5f, y + 29, z - 2.8f}, {18.5f, y + 31, z + 2.8f});
}

// A stone lantern: foot, post, lamp box and roof, in the flagstones' grey.
void Lantern(MeshBuilder& b, float x, float z) {
    float y = GroundHeight(x, z);
    b.SetMaterial(kSumPlaza);
    b.SetRegion({0.05f, 0.05f, 0.45f, 0.2f});
    b.Box({x - 2.2f, y, z - 2.2f}, {x + 2.2f, y + 1.2f, z + 2.2f});
    b.Tube(
        {x, y + 1.2f, z}, {x, y + 6, z},
        [](float) {
            return Vec2{0.9f, 0.9f};
        },
        8, 1);
    b.Box({x - 1.8f, y + 6, z - 1.8f}, {x + 1.8f, y + 6.6f, z + 1.8f});
    b.Box({x - 1.4f, y + 6.6f, z - 1.4f}, {x + 1.4f, y + 8.6f, z + 1.4f});
    b.Tube(
        {x, y + 8.6f, z}, {x, y + 10.4f, z},
        [](float t) {
            float r = Lerp(2.8f, 0.3f, std::sqrt(t));
            return Vec2{r, r};
        },
        8, 3);
}

Mesh BuildSummerGroundMesh() {
    MeshBuilder b;
    Ground(b);
    Mountains(b);
    Trees(b);
    Torii(b, 430);
    for (int i = 0; i < 8; ++i) {
        float a = 2 * kPi * (i + 0.5f) / 8;
        Lantern(b, std::sin(a) * (kPlaza + 4), std::cos(a) * (kPlaza + 4));
    }
    return b.Result();
}

Mesh BuildSummerSkyMesh() {
    MeshBuilder b;
    b.SetRegion({});
    b.Surface(48, 16, [](float s, float t) {
        float a = 2 * kPi * s, e = Lerp(-0.3f, kPi / 2, t);
        Vec3 dir{std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
        return SurfacePoint{Vec3{0, kGround, 0} + dir * kSkyRadius, dir * -1.0f};  // seen from inside
    });
    return b.Result();
}

}  // namespace

XScene SummerGroundScene() {
    std::vector<StageMaterial> materials;
    for (int m = 0; m < kSumMaterialCount; ++m) materials.push_back({kSummerTextureFiles[m], 1.0f});
    return StageScene("Soramine", BuildSummerGroundMesh(), materials);
}

XScene SummerSkyScene() { return StageScene("SoramineSky", BuildSummerSkyMesh(), {{kSkyTextureFile, 1.0f}}); }

bool WriteSummerStage(const std::string& materialRoot) {
    std::string folder = materialRoot + "/bg/sky_summer/";
    std::filesystem::create_directories(folder);
    std::vector<Image> textures = PaintSummerTextures();
    bool ok = true;
    for (int m = 0; m < kSumMaterialCount; ++m) ok &= textures[m].WriteTga(folder + kSummerTextureFiles[m]);
    ok &= PaintSummerSky().WriteTga(folder + kSkyTextureFile);
    ok &= SaveX(SummerGroundScene(), XForm::BinaryCompressed, folder + "soramine_summer.x");
    ok &= SaveX(SummerSkyScene(), XForm::TextCompressed, folder + "soramine_summer_sky.x");
    return ok;
}
