/*
 * Builds bone matrices from a table of rest joints and a pose. LocalMatrix places a bone relative
 * to its parent, ModelMatrices chains these down the tree, and SkinMatrices puts the inverse rest
 * matrix in front for use on vertices.
 */
#include "Skeleton.h"

namespace {

// Left is +x: the model faces -z.
const BoneInfo kBones[kBoneCount] = {
    {"Hips", -1, {0, 1.25f, 0}},
    {"Spine", kHips, {0, 1.62f, 0}},
    {"Head", kSpine, {0, 2.12f, 0}},
    {"HairBack", kHead, {0, 2.5f, 0.3f}},
    {"UpperArm_L", kSpine, {0.36f, 2.0f, 0}},
    {"ForeArm_L", kUpperArmL, {0.47f, 1.6f, 0}},
    {"UpperArm_R", kSpine, {-0.36f, 2.0f, 0}},
    {"ForeArm_R", kUpperArmR, {-0.47f, 1.6f, 0}},
    {"Hand_R", kForeArmR, {-0.58f, 1.2f, 0}},
    {"Thigh_L", kHips, {0.17f, 1.2f, 0}},
    {"Shin_L", kThighL, {0.17f, 0.64f, 0}},
    {"Thigh_R", kHips, {-0.17f, 1.2f, 0}},
    {"Shin_R", kThighR, {-0.17f, 0.64f, 0}},
};

Vec3 Joint(int bone) { return kBones[bone].joint * kCharacterScale; }

}  // namespace

const BoneInfo& BoneAt(int bone) { return kBones[bone]; }

Pose Blend(const Pose& a, const Pose& b, float t) {
    Pose r;
    // Angles are mixed component by component, without taking the shorter way: halfway from 350 to
    // 10 is 180.
    for (int i = 0; i < kBoneCount; ++i) r.rotation[i] = LerpVec(a.rotation[i], b.rotation[i], t);
    r.hipsOffset = LerpVec(a.hipsOffset, b.hipsOffset, t);
    return r;
}

Mat4 LocalMatrix(const Pose& pose, int bone) {
    const BoneInfo& info = kBones[bone];
    // The left forearm gets (0.11, -0.4, 0) times the scale; only the root takes the hips offset.
    Vec3 offset = info.parent < 0 ? Joint(bone) + pose.hipsOffset * kCharacterScale : Joint(bone) - Joint(info.parent);
    return Mat4::RotationXYZ(pose.rotation[bone]) * Mat4::Translation(offset);
}

std::vector<Mat4> ModelMatrices(const Pose& pose) {
    std::vector<Mat4> m(kBoneCount);
    for (int b = 0; b < kBoneCount; ++b) {
        int parent = kBones[b].parent;
        // Reads the parent's finished matrix, so parents must come before children in the table.
        m[b] = parent < 0 ? LocalMatrix(pose, b) : LocalMatrix(pose, b) * m[parent];
    }
    return m;
}

// Rest joints have no rotation, so a negated translation is the full inverse.
Mat4 BoneOffset(int bone) { return Mat4::Translation(Joint(bone) * -1.0f); }

std::vector<Mat4> SkinMatrices(const Pose& pose) {
    std::vector<Mat4> m = ModelMatrices(pose);
    for (int b = 0; b < kBoneCount; ++b) m[b] = BoneOffset(b) * m[b];
    return m;
}
