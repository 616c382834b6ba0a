#include "Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace {

struct ClipVertex {
  float x, y, z, w;
};

ClipVertex Transform(const Mat4& m, const Vec3& v) {
  return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
          v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
          v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2],
          v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3]};
}

Mat4 LookAt(const Vec3& eye, const Vec3& at, const Vec3& up) {
  Vec3 z = Normalize(at - eye);
  Vec3 x = Normalize(Cross(up, z));
  Vec3 y = Cross(z, x);
  Mat4 m;
  m.m[0][0] = x.x; m.m[0][1] = y.x; m.m[0][2] = z.x;
  m.m[1][0] = x.y; m.m[1][1] = y.y; m.m[1][2] = z.y;
  m.m[2][0] = x.z; m.m[2][1] = y.z; m.m[2][2] = z.z;
  m.m[3][0] = -Dot(x, eye); m.m[3][1] = -Dot(y, eye); m.m[3][2] = -Dot(z, eye);
  return m;
}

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

Rasterizer::Rasterizer(Image& target)
    : target_(target), depth_(static_cast<size_t>(target.Width()) * target.Height(), 1.0f) {}

void Rasterizer::SetCamera(const RasterCamera& c) {
  viewProjection_ = LookAt(c.eye, c.at, c.up) *
                    Perspective(c.fovY, static_cast<float>(target_.Width()) / target_.Height(), c.nearPlane, c.farPlane);
}

void Rasterizer::Draw(const Mesh& mesh, const std::vector<RasterMaterial>& materials, const Mat4& world,
                      const std::vector<Mat4>* skin) {
  const int width = target_.Width(), height = target_.Height();
  const Mat4 m = world * viewProjection_;
  const Vec3 toLight = Normalize(Vec3{0, -1, -1});
  struct Screen {
    float x, y, z, invW;
    bool visible;
    Vec3 normal;
  };
  std::vector<Screen> screen(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vertex& v = mesh.vertices[i];
    Vec3 p = v.position, n = v.normal;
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
    ClipVertex c = Transform(m, p);
    Screen& s = screen[i];
    s.visible = c.w > 1e-3f && c.z >= 0;
    s.invW = 1.0f / std::max(c.w, 1e-3f);
    s.x = (c.x * s.invW * 0.5f + 0.5f) * width;
    s.y = (0.5f - c.y * s.invW * 0.5f) * height;
    s.z = c.z * s.invW;
    s.normal = Normalize(world.TransformDirection(n));
  }

  for (const Triangle& t : mesh.triangles) {
    const Screen& a = screen[t.index[0]];
    const Screen& b = screen[t.index[1]];
    const Screen& c = screen[t.index[2]];
    if (!a.visible || !b.visible || !c.visible) continue;
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area <= 0) continue;  // counter-clockwise on screen: a back face
    const RasterMaterial& material = materials[t.material];
    const Vertex& va = mesh.vertices[t.index[0]];
    const Vertex& vb = mesh.vertices[t.index[1]];
    const Vertex& vc = mesh.vertices[t.index[2]];
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float px = x + 0.5f, py = y + 0.5f;
        float w0 = ((c.x - b.x) * (py - b.y) - (c.y - b.y) * (px - b.x)) / area;
        float w1 = ((a.x - c.x) * (py - c.y) - (a.y - c.y) * (px - c.x)) / area;
        float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        float z = a.z * w0 + b.z * w1 + c.z * w2;
        float& d = depth_[static_cast<size_t>(y) * width + x];
        if (z >= d) continue;
        float iw = a.invW * w0 + b.invW * w1 + c.invW * w2;
        float u = (va.uv.x * a.invW * w0 + vb.uv.x * b.invW * w1 + vc.uv.x * c.invW * w2) / iw;
        float v = (va.uv.y * a.invW * w0 + vb.uv.y * b.invW * w1 + vc.uv.y * c.invW * w2) / iw;
        Color colour = material.texture ? material.texture->Sample(u, v) : Color{1, 1, 1, 1};
        if (lighting_) {
          Vec3 n = Normalize(a.normal * w0 + b.normal * w1 + c.normal * w2);
          float light = 1 + std::max(0.0f, Dot(n, toLight));
          colour = {colour.r * std::min(1.0f, material.diffuse.r * light), colour.g * std::min(1.0f, material.diffuse.g * light),
                    colour.b * std::min(1.0f, material.diffuse.b * light), colour.a};
        }
        d = z;
        colour.a = 1;
        target_.At(x, y) = colour;
      }
  }
}
