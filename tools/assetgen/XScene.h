// What one .x file holds: a frame tree with meshes, materials and skins, and one animation set.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Color.h"
#include "Mesh.h"

struct XMaterial {
    Color diffuse{1, 1, 1, 1};
    float power = 8;
    Color specular{0, 0, 0, 1};
    Color emissive{0, 0, 0, 1};
    std::string texture;  // file name relative to the .x file; empty for none
};

// A mesh in a frame; triangle material m is materials[m]. With bones, the vertices' influences
// index `bones` and `boneOffsets` holds each bone's inverse rest matrix.
struct XMesh {
    std::string name;
    Mesh mesh;
    std::vector<XMaterial> materials;
    std::vector<std::string> bones;
    std::vector<Mat4> boneOffsets;
};

struct XFrame {
    std::string name;
    Mat4 transform;
    std::vector<XMesh> meshes;
    std::vector<XFrame> children;
};

// Matrix keys of one frame: (tick, local matrix).
struct XAnimation {
    std::string frame;
    std::vector<std::pair<uint32_t, Mat4>> keys;
};

struct XScene {
    XFrame root;
    uint32_t ticksPerSecond = 0;  // 0: no AnimTicksPerSecond object
    std::string animationSetName;
    std::vector<XAnimation> animations;
};
