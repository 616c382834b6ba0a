/*
 * Draw turns vertices into clip space, skinning them first if asked, cuts each triangle at the
 * near plane and hands the pieces to DrawTriangle. That projects them to pixels, drops back faces,
 * tests depth and writes opaque colour. The camera has to be set before drawing. Depth is kept
 * across Draw calls, so meshes hide each other whatever their order, and a new picture needs a new
 * Rasterizer.
 */
#include "Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace {

// Treats v as a row vector with w = 1, which brings in the translation row. The result stays
// undivided because clipping has to happen before the division by w.
ClipVertex Transform(const Mat4& m, const Vec3& v) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2],
            v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3]};
}

// The camera's axes form the columns and the last row moves the eye to the origin. The up vector
// must not be parallel to the view direction, or its cross product with z vanishes.
Mat4 LookAt(const Vec3& eye, const Vec3& at, const Vec3& up) {
    Vec3 z = Normalize(at - eye);
    Vec3 x = Normalize(Cross(up, z));
    Vec3 y = Cross(z, x);
    Mat4 m;
    m.m[0][0] = x.x;
    m.m[0][1] = y.x;
    m.m[0][2] = z.x;
    m.m[1][0] = x.y;
    m.m[1][1] = y.y;
    m.m[1][2] = z.y;
    m.m[2][0] = x.z;
    m.m[2][1] = y.z;
    m.m[2][2] = z.z;
    m.m[3][0] = -Dot(x, eye);
    m.m[3][1] = -Dot(y, eye);
    m.m[3][2] = -Dot(z, eye);
    return m;
}

// Puts view depth into w and maps the near plane to 0 and the far plane to 1 after division. With
// planes 2 and 10 the factors are 1.25 and -2.5, so depth 4 becomes (5 - 2.5) / 4 = 0.625.
Mat4 Perspective(float fovY, float aspect, float zn, float zf) {
    float h = 1.0f / std::tan(fovY / 2);
    Mat4 m;
    m.m[0][0] = h / aspect;
    m.m[1][1] = h;
    m.m[2][2] = zf / (zf - zn);
    m.m[2][3] = 1;
    m.m[3][2] = -zn * zf / (zf - zn);
    m.m[3][3] = 0;
    return m;
}

}  // namespace

// Depth starts at 1, the far plane, and is not reset later.
Rasterizer::Rasterizer(Image& target)
    : target_(target), depth_(static_cast<size_t>(target.Width()) * target.Height(), 1.0f) {}

void Rasterizer::SetCamera(const RasterCamera& c) {
    viewProjection_ =
        LookAt(c.eye, c.at, c.up) *
        Perspective(c.fovY, static_cast<float>(target_.Width()) / target_.Height(), c.nearPlane, c.farPlane);
}

void Rasterizer::Draw(const Mesh& mesh, const std::vector<RasterMaterial>& materials, const Mat4& world,
                      const std::vector<Mat4>* skin) {
    const Mat4 m = world * viewProjection_;
    struct Corner {
        ClipVertex clip;
        Vec2 uv;
        Vec3 normal;
    };
    std::vector<Corner> corners(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        Vec3 p = v.position, n = v.normal;
        // Vertices without influences keep their rest position even when bone matrices are given.
        // The weights are not renormalised, so they must sum to 1 or the vertex is pulled towards
        // or away from the origin.
        if (skin && v.influenceCount > 0) {
            Vec3 sp, sn;
            for (int k = 0; k < v.influenceCount; ++k) {
                const Mat4& b = (*skin)[v.influences[k].bone];
                sp += b.TransformPoint(v.position) * v.influences[k].weight;
                sn += b.TransformDirection(v.normal) * v.influences[k].weight;
            }
            p = sp;
            n = sn;
        }
        corners[i] = {Transform(m, p), v.uv, Normalize(world.TransformDirection(n))};
    }
    for (const Triangle& t : mesh.triangles) {
        // Clip against the near plane (z >= 0 in clip space), then draw the fan.
        std::vector<Corner> polygon;
        for (int k = 0; k < 3; ++k) {
            const Corner& a = corners[t.index[k]];
            const Corner& b = corners[t.index[(k + 1) % 3]];
            // Keeps corners in front and adds one where an edge crosses the plane. The result has
            // 0, 3 or 4 corners, and with 0 the fan loop does not run.
            if (a.clip.z >= 0) polygon.push_back(a);
            if ((a.clip.z >= 0) != (b.clip.z >= 0)) {
                // With z = 1 at a and -3 at b, f is 0.25. The signs differ here, so the divisor is
                // not zero.
                float f = a.clip.z / (a.clip.z - b.clip.z);
                polygon.push_back(
                    {{Lerp(a.clip.x, b.clip.x, f), Lerp(a.clip.y, b.clip.y, f), 0, Lerp(a.clip.w, b.clip.w, f)},
                     {Lerp(a.uv.x, b.uv.x, f), Lerp(a.uv.y, b.uv.y, f)},
                     LerpVec(a.normal, b.normal, f)});
            }
        }
        for (size_t k = 2; k < polygon.size(); ++k) {
            // Four corners become triangles 0-1-2 and 0-2-3, which keep the winding that culling
            // relies on.
            const Corner* c[3] = {&polygon[0], &polygon[k - 1], &polygon[k]};
            Fragment f[3];
            for (int i = 0; i < 3; ++i) f[i] = {c[i]->clip, c[i]->uv, c[i]->normal};
            DrawTriangle(f, materials[t.material]);
        }
    }
}

void Rasterizer::DrawTriangle(const Fragment (&f)[3], const RasterMaterial& material) {
    const int width = target_.Width(), height = target_.Height();
    const Vec3 toLight = Normalize(Vec3{0, -1, -1});
    float sx[3], sy[3], sz[3], iw[3];
    for (int i = 0; i < 3; ++i) {
        iw[i] = 1.0f / std::max(f[i].clip.w, 1e-4f);
        sx[i] = (f[i].clip.x * iw[i] * 0.5f + 0.5f) * width;
        // Clip space points up and image rows run down, hence the flip.
        sy[i] = (0.5f - f[i].clip.y * iw[i] * 0.5f) * height;
        sz[i] = f[i].clip.z * iw[i];
    }
    // Twice the signed area, positive for clockwise corners as y runs down. Flat triangles leave
    // here too, so the divisions by area below are sound.
    float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sy[1] - sy[0]) * (sx[2] - sx[0]);
    if (area <= 0) return;  // counter-clockwise on screen: a back face
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
    // Unlike Painter's spans these ends are inclusive. Clamping them also does the clipping at the
    // sides of the picture.
    int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
    int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Each weight is the share of the area opposite its corner; a pixel centre on an edge
            // counts as inside.
            float w0 = ((sx[2] - sx[1]) * (py - sy[1]) - (sy[2] - sy[1]) * (px - sx[1])) / area;
            float w1 = ((sx[0] - sx[2]) * (py - sy[2]) - (sy[0] - sy[2]) * (px - sx[2])) / area;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float z = sz[0] * w0 + sz[1] * w1 + sz[2] * w2;
            float& d = depth_[static_cast<size_t>(y) * width + x];
            // On equal depth the triangle drawn first stays.
            if (z >= d || z > 1) continue;
            // Depth is already divided by w and blends linearly on screen, but texture coordinates
            // need weights scaled by 1/w. Halfway between corners with w = 1 and w = 3, the nearer
            // one counts 0.75.
            float b0 = w0 * iw[0], b1 = w1 * iw[1], b2 = w2 * iw[2], sum = b0 + b1 + b2;
            float u = (f[0].uv.x * b0 + f[1].uv.x * b1 + f[2].uv.x * b2) / sum;
            float v = (f[0].uv.y * b0 + f[1].uv.y * b1 + f[2].uv.y * b2) / sum;
            Color colour = material.texture ? material.texture->Sample(u, v) : Color{1, 1, 1, 1};
            if (lighting_) {
                Vec3 n = Normalize(f[0].normal * w0 + f[1].normal * w1 + f[2].normal * w2);
                // The 1 is the ambient part. Diffuse 0.5 stays 0.5 on a face turned from the light
                // and reaches 1 on one facing it; the product is capped at 1 before it scales the
                // texture.
                float light = 1 + std::max(0.0f, Dot(n, toLight));
                colour = {colour.r * std::min(1.0f, material.diffuse.r * light),
                          colour.g * std::min(1.0f, material.diffuse.g * light),
                          colour.b * std::min(1.0f, material.diffuse.b * light), colour.a};
            }
            d = z;
            // Nothing is blended: transparent texels are drawn solid and also write depth.
            colour.a = 1;
            target_.At(x, y) = colour;
        }
}
