/*
 * Turns shape descriptions into one growing vertex and triangle list. Tube, Quad and, through
 * them, Ellipsoid and Box all end in Surface, which samples a function on a grid, derives normals
 * and applies the current region, material and skin. These settings are read while the geometry is
 * added, so they must be set before a shape and do not alter earlier ones.
 */
#include "MeshBuilder.h"

#include <algorithm>

void MeshBuilder::SetBone(int bone) {
    skin_ = [bone](float, float, const Vec3&) { return std::vector<Influence>{{bone, 1.0f}}; };
}

// Needs at least one stop, in rising order of t. Before the first and after the last stop the end
// bone has full weight. With stops (0, bone 2) and (1, bone 3), t = 0.25 gives bone 2 a weight of
// 0.75 and bone 3 one of 0.25.
void MeshBuilder::SetBoneRamp(std::vector<std::pair<float, int>> stops) {
    skin_ = [stops](float, float t, const Vec3&) {
        if (t <= stops.front().first) return std::vector<Influence>{{stops.front().second, 1.0f}};
        for (size_t i = 1; i < stops.size(); ++i)
            if (t <= stops[i].first) {
                float k = (t - stops[i - 1].first) / std::max(1e-6f, stops[i].first - stops[i - 1].first);
                // One entry instead of two for the same bone, so it does not take up two influence
                // slots.
                if (stops[i].second == stops[i - 1].second) return std::vector<Influence>{{stops[i].second, 1.0f}};
                return std::vector<Influence>{{stops[i - 1].second, 1 - k}, {stops[i].second, k}};
            }
        return std::vector<Influence>{{stops.back().second, 1.0f}};
    };
}

// Needs at least one column and one row. The function is called several times per vertex, also
// between grid points, so it must give the same answer for the same s and t. Closed shapes get
// separate vertices at s = 0 and s = 1, which lets the texture run through to its far edge.
void MeshBuilder::Surface(int columns, int rows, const SurfaceFunction& f) {
    const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
    const float e = 1e-3f;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            float s = static_cast<float>(i) / columns, t = static_cast<float>(j) / rows;
            SurfacePoint p = f(s, t);
            Vec3 normal;
            // At a pole all s meet in one point, so the difference along s vanishes and gives no
            // normal. The retry looks slightly further along t; both signs are needed because the
            // clamp cancels one of them at either end.
            for (float nudge : {0.0f, 0.02f, -0.02f}) {
                float tn = std::clamp(t + nudge, 0.0f, 1.0f);
                Vec3 ds = f(std::min(1.0f, s + e), tn).position - f(std::max(0.0f, s - e), tn).position;
                Vec3 dt = f(s, std::min(1.0f, tn + e)).position - f(s, std::max(0.0f, tn - e)).position;
                normal = Cross(ds, dt);
                if (Length(normal) > 1e-10f) break;
            }
            normal = Length(normal) > 1e-10f ? Normalize(normal) : Normalize(p.outward);
            // The cross product's sign depends on how the function runs through s and t; the
            // outward hint settles it.
            if (Dot(normal, p.outward) < 0) normal = normal * -1.0f;

            Vertex v;
            v.position = p.position;
            v.normal = normal;
            // Only a part of a larger image without repeats is inset. For u from 0.5 to 1, s = 0
            // lands at 0.503 and s = 1 at 0.997.
            bool atlas = region_.u1 - region_.u0 < 1 || region_.v1 - region_.v0 < 1;
            float inset = atlas && region_.repeatU == 1 && region_.repeatV == 1 ? kAtlasInset : 0.0f;
            v.uv = {region_.u0 + inset + s * region_.repeatU * (region_.u1 - region_.u0 - 2 * inset),
                    region_.v0 + inset + t * region_.repeatV * (region_.v1 - region_.v0 - 2 * inset)};
            if (planarSize_ > 0)
                v.uv = {(p.position.x - planarOrigin_.x) / planarSize_, (p.position.z - planarOrigin_.y) / planarSize_};
            if (skin_) {
                std::vector<Influence> influences = skin_(s, t, p.position);
                // Strongest first, so that when there are more than kMaxInfluences the weakest are
                // dropped. The kept weights are then rescaled to add up to 1; if none is kept, the
                // loop does not run and nothing is divided by zero.
                std::sort(influences.begin(), influences.end(),
                          [](const Influence& a, const Influence& b) { return a.weight > b.weight; });
                float total = 0;
                for (size_t k = 0; k < influences.size() && k < kMaxInfluences; ++k)
                    if (influences[k].weight > 1e-4f) {
                        v.influences[v.influenceCount++] = influences[k];
                        total += influences[k].weight;
                    }
                for (int k = 0; k < v.influenceCount; ++k) v.influences[k].weight /= total;
            }
            mesh_.vertices.push_back(v);
        }

    auto at = [&](int i, int j) { return base + static_cast<uint32_t>(j * (columns + 1) + i); };
    auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        const Vertex& va = mesh_.vertices[a];
        const Vertex& vb = mesh_.vertices[b];
        const Vertex& vc = mesh_.vertices[c];
        Vec3 g = Cross(vb.position - va.position, vc.position - va.position);
        // No area for its size: a pole's two corners a rounding error apart.
        float edge = std::max({Dot(vb.position - va.position, vb.position - va.position),
                               Dot(vc.position - va.position, vc.position - va.position),
                               Dot(vc.position - vb.position, vc.position - vb.position)});
        // Both sides grow with the square of the size, so the test works alike for tiny and huge
        // parts.
        if (Length(g) <= 1e-5f * edge) return;
        // Clockwise seen from the front: in a left-handed world the edge cross product faces the viewer.
        if (Dot(g, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
        mesh_.triangles.push_back({{a, b, c}, material_});
    };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // Both triangles share the diagonal from (i, j) to (i + 1, j + 1). Their corner order
            // here does not matter, since add turns each one to match its normals.
            add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
}

void MeshBuilder::Tube(const Vec3& start, const Vec3& end, const RadiusFunction& radius, int columns, int rows,
                       const Vec3& back, bool inward) {
    Vec3 axis = Normalize(end - start);
    // Removes the part of `back` that runs along the axis, leaving a perpendicular direction.
    // `back` must therefore not be parallel to the tube. For an upright tube with the default, the
    // side is +x.
    Vec3 backDir = Normalize(back - axis * Dot(axis, back));
    Vec3 side = Cross(axis, backDir);
    Surface(columns, rows, [=](float s, float t) {
        Vec2 r = radius(t);
        float angle = 2 * kPi * s;
        Vec3 radial = side * std::sin(angle) * r.x + backDir * std::cos(angle) * r.y;
        Vec3 centre = LerpVec(start, end, t);
        // Where the radius shrinks to nothing there is no radial direction, so the end faces along
        // the axis: backwards at the start, forwards at the end.
        Vec3 outward = Length(radial) > 1e-6f ? radial : axis * (t < 0.5f ? -1.0f : 1.0f);
        return SurfacePoint{centre + radial, inward ? outward * -1.0f : outward};
    });
}

void MeshBuilder::Ellipsoid(const Vec3& centre, const Vec3& radii, int columns, int rows) {
    Tube(
        centre - Vec3{0, radii.y, 0}, centre + Vec3{0, radii.y, 0},
        [radii](float t) {
            // Zero at both ends and full at the middle, while the height rises evenly with t: a
            // quarter of the way up the radius is about 0.71 of the full one.
            float k = std::sin(kPi * t);
            return Vec2{radii.x * k, radii.z * k};
        },
        columns, rows);
}

// The fourth corner is b + d - a. `facing` alone decides the visible side; the order of the
// corners only places the texture.
void MeshBuilder::Quad(const Vec3& a, const Vec3& b, const Vec3& d, const Vec3& facing) {
    Surface(1, 1, [=](float s, float t) { return SurfacePoint{a + (b - a) * s + (d - a) * t, facing}; });
}

// Each face has its own four vertices, which keeps edges sharp, and shows the whole current
// region. `low` must not exceed `high` on any axis, as the facings are fixed.
void MeshBuilder::Box(const Vec3& low, const Vec3& high) {
    const Vec3& l = low;
    const Vec3& h = high;
    Quad({l.x, h.y, l.z}, {h.x, h.y, l.z}, {l.x, h.y, h.z}, {0, 1, 0});   // top
    Quad({l.x, l.y, l.z}, {h.x, l.y, l.z}, {l.x, l.y, h.z}, {0, -1, 0});  // bottom
    Quad({l.x, h.y, l.z}, {h.x, h.y, l.z}, {l.x, l.y, l.z}, {0, 0, -1});  // front
    Quad({h.x, h.y, h.z}, {l.x, h.y, h.z}, {h.x, l.y, h.z}, {0, 0, 1});   // back
    Quad({l.x, h.y, h.z}, {l.x, h.y, l.z}, {l.x, l.y, h.z}, {-1, 0, 0});  // left
    Quad({h.x, h.y, l.z}, {h.x, h.y, h.z}, {h.x, l.y, l.z}, {1, 0, 0});   // right
}
