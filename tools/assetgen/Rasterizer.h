// A small software renderer with Direct3D's conventions (left-handed, row vectors, clockwise
// front faces, counter-clockwise culled): draws our meshes for the title picture and previews.
#pragma once
#include <vector>

#include "Image.h"
#include "Mesh.h"

struct RasterCamera {
    Vec3 eye, at, up{0, 1, 0};
    float fovY = 0.6981317f;
    float nearPlane = 0.5f, farPlane = 2000.0f;
};

struct ClipVertex {
    float x, y, z, w;
};

struct RasterMaterial {
    const Image* texture = nullptr;
    Color diffuse{1, 1, 1, 1};
};

class Rasterizer {
public:
    explicit Rasterizer(Image& target);
    void SetCamera(const RasterCamera& camera);
    // With lighting, colours follow the game's stage light: white ambient plus a directional
    // light travelling along (0, 1, 1), both on the material's diffuse colour.
    void SetLighting(bool on) { lighting_ = on; }
    // Draws the mesh under `world`; with bone matrices (skin matrices per bone) it is skinned first.
    void Draw(const Mesh& mesh, const std::vector<RasterMaterial>& materials, const Mat4& world,
              const std::vector<Mat4>* skin = nullptr);

private:
    struct Fragment {
        ClipVertex clip;
        Vec2 uv;
        Vec3 normal;
    };
    void DrawTriangle(const Fragment (&f)[3], const RasterMaterial& material);

    Image& target_;
    std::vector<float> depth_;
    Mat4 viewProjection_;
    bool lighting_ = false;
};
