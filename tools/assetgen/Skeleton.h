// The characters' bones: names, parents and rest joints, and poses made of joint rotations.
#pragma once
#include <string>
#include <vector>

#include "Math3d.h"

enum Bone {
    kHips,
    kSpine,
    kHead,
    kHairBack,
    kUpperArmL,
    kForeArmL,
    kUpperArmR,
    kForeArmR,
    kHandR,
    kThighL,
    kShinL,
    kThighR,
    kShinR,
    kBoneCount
};

// The characters are modelled at this scale of the figures below; the game wants them about
// 3.5 units tall.
constexpr float kCharacterScale = 1.1f;

struct BoneInfo {
    const char* name;
    int parent;  // -1: child of the root frame
    Vec3 joint;  // rest position in model space, before kCharacterScale
};

const BoneInfo& BoneAt(int bone);

// Rotations (degrees, about x then y then z) of every joint, and an offset of the hips.
struct Pose {
    Vec3 rotation[kBoneCount];
    Vec3 hipsOffset;
};

Pose Blend(const Pose& a, const Pose& b, float t);
// The bone's matrix relative to its parent frame.
Mat4 LocalMatrix(const Pose& pose, int bone);
// Every bone's matrix in model space.
std::vector<Mat4> ModelMatrices(const Pose& pose);
// The inverse of the bone's rest matrix in model space.
Mat4 BoneOffset(int bone);
// What each bone does to a rest-pose vertex: its offset, then its model matrix.
std::vector<Mat4> SkinMatrices(const Pose& pose);
