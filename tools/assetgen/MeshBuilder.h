// Builds meshes from parametric surfaces (tubes, ellipsoids, boxes, disks, domes) with
// per-part texture regions, materials and bone influences.
#pragma once
#include <functional>
#include <vector>

#include "Mesh.h"

// Atlas parts keep this far clear of their neighbours so that filtering does not bleed across.
constexpr float kAtlasInset = 0.003f;

// Where a part's (s, t) in [0, 1] lands in its texture, repeated for tiling textures; an atlas
// part without repeats lands kAtlasInset inside its edges.
struct UvRegion {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float repeatU = 1, repeatV = 1;
};

struct SurfacePoint {
    Vec3 position;
    Vec3 outward;  // the side the surface faces, used to orient normals and triangles
};

using SurfaceFunction = std::function<SurfacePoint(float s, float t)>;
using SkinFunction = std::function<std::vector<Influence>(float s, float t, const Vec3& position)>;
using RadiusFunction = std::function<Vec2(float t)>;

class MeshBuilder {
public:
    void SetMaterial(int material) { material_ = material; }
    void SetRegion(const UvRegion& region) {
        region_ = region;
        planarSize_ = 0;
    }
    // Texture coordinates from x and z instead: one repeat every `size` units from (x0, z0).
    void SetPlanarUv(float x0, float z0, float size) {
        planarOrigin_ = {x0, z0};
        planarSize_ = size;
    }
    void SetSkin(SkinFunction skin) { skin_ = std::move(skin); }
    // Every vertex from now on follows one bone.
    void SetBone(int bone);
    // Bones along a part's length t: (t, bone) stops with linear blends between them.
    void SetBoneRamp(std::vector<std::pair<float, int>> stops);

    // A grid of (columns + 1) x (rows + 1) vertices over s and t.
    void Surface(int columns, int rows, const SurfaceFunction& f);
    // A tube from `start` to `end`: s goes around (0 at `back`, a quarter at the side), t along.
    // `inward` makes it a lining, seen from inside.
    void Tube(const Vec3& start, const Vec3& end, const RadiusFunction& radius, int columns, int rows,
              const Vec3& back = {0, 0, 1}, bool inward = false);
    void Ellipsoid(const Vec3& centre, const Vec3& radii, int columns, int rows);
    // An axis-aligned box seen from outside.
    void Box(const Vec3& low, const Vec3& high);
    // A flat quad from corner a along edges ab and ad; s runs along ab, t along ad.
    void Quad(const Vec3& a, const Vec3& b, const Vec3& d, const Vec3& facing);

    const Mesh& Result() const { return mesh_; }

private:
    Mesh mesh_;
    int material_ = 0;
    UvRegion region_;
    Vec2 planarOrigin_;
    float planarSize_ = 0;
    SkinFunction skin_;
};
