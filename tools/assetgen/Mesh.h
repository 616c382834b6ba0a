// A triangle mesh with per-vertex normals, texture coordinates and bone influences.
#pragma once
#include <cstdint>
#include <vector>

#include "Math3d.h"

constexpr int kMaxInfluences = 4;

struct Influence {
    int bone = 0;
    float weight = 0;
};

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Influence influences[kMaxInfluences];
    int influenceCount = 0;
};

// Indices are in Direct3D's clockwise front-face order.
struct Triangle {
    uint32_t index[3];
    int material;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;
};
