/*
 * Tests how keyframes turn into frame matrices, from sampling a single animation up to a
 * controller that advances in time. MakeWalk builds a set with known keys, and both the set tests
 * and the controller fixture sample it, so the same numbers (scale 2, 22.5 degrees and x 2.5 at
 * half a second) turn up at both levels. Poses are compared as matrices built by ComposeMatrix
 * rather than as quaternions, because q and -q stand for the same rotation. The last two tests
 * cover the way back from a matrix to its parts, and keys parsed from x-file text.
 */
#include "d3dx9/anim/AnimationController.h"
#include "d3dx9/anim/KeyframedAnimationSet.h"
#include "d3dx9/anim/MatrixDecomposition.h"
#include "d3dx9/xfile/XFileParser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "XFileText.h"

namespace platform {
namespace {

D3DXQUATERNION RotationY(float angle) {
    D3DXQUATERNION q;
    D3DXVECTOR3 axis(0, 1, 0);
    D3DXQuaternionRotationAxis(&q, &axis, angle);
    return q;
}

// 10 ticks per second; translation 0 -> (10, 0, 0) over ticks 0..20, scale 1 -> 3 over 0..10,
// rotation about y 0 -> 90 degrees over 0..20.
KeyframedAnimationSet* MakeWalk() {
    // At 10 ticks per second the last key, at tick 20, gives a period of 2 s. The scale keys stop
    // at tick 10, so one channel runs out halfway while the others go on.
    KeyframedAnimation a;
    a.name = "Bone";
    a.translationKeys = {{0, D3DXVECTOR3(0, 0, 0)}, {20, D3DXVECTOR3(10, 0, 0)}};
    a.scaleKeys = {{0, D3DXVECTOR3(1, 1, 1)}, {10, D3DXVECTOR3(3, 3, 3)}};
    a.rotationKeys = {{0, RotationY(0)}, {20, RotationY(D3DX_PI / 2)}};
    // Still has no keys at all, so sampling it has to fall back on rest values.
    KeyframedAnimation still;
    still.name = "Still";
    still.restTranslation = D3DXVECTOR3(1, 2, 3);
    // The caller owns the reference and has to Release it.
    return new KeyframedAnimationSet("Walk", 10.0, {a, still});
}

D3DXMATRIX Srt(float scale, float angle, float x) {
    D3DXMATRIX m;
    ComposeMatrix(D3DXVECTOR3(scale, scale, scale), RotationY(angle), D3DXVECTOR3(x, 0, 0), &m);
    return m;
}

// GetSRT takes seconds and does not wrap them: 5.0 s gives the same pose as the end at 2.0 s. At
// 0.5 s the tick is 5, so the scale is 1 + 2 * 5/10 = 2, the angle 90 * 5/20 = 22.5 degrees and x
// is 10 * 5/20 = 2.5.
TEST(KeyframedAnimationSet, InterpolatesBetweenKeysAndHoldsOutside) {
    KeyframedAnimationSet* set = MakeWalk();
    EXPECT_DOUBLE_EQ(set->GetPeriod(), 2.0);
    struct Case {
        double seconds;
        float scale, angle, x;
    } cases[] = {
        {0.0, 1, 0, 0},
        {0.5, 2, D3DX_PI / 8, 2.5},
        {1.0, 3, D3DX_PI / 4, 5},
        {2.0, 3, D3DX_PI / 2, 10},
        {5.0, 3, D3DX_PI / 2, 10},
    };
    for (const Case& c : cases) {
        D3DXVECTOR3 s, t;
        D3DXQUATERNION r;
        ASSERT_EQ(set->GetSRT(c.seconds, 0, &s, &r, &t), D3D_OK);
        D3DXMATRIX m;
        ComposeMatrix(s, r, t, &m);
        SCOPED_TRACE(c.seconds);
        ExpectMatrixNear(m, Srt(c.scale, c.angle, c.x));
    }
    D3DXVECTOR3 s, t;
    D3DXQUATERNION r;
    ASSERT_EQ(set->GetSRT(1.0, 1, &s, &r, &t), D3D_OK);
    EXPECT_EQ(t, D3DXVECTOR3(1, 2, 3));
    EXPECT_EQ(s, D3DXVECTOR3(1, 1, 1));
    // The set holds animations 0 and 1, so 2 is the first index out of range.
    EXPECT_EQ(set->GetSRT(1.0, 2, &s, &r, &t), D3DERR_INVALIDCALL);
    set->Release();
}

// Positions wrap into the 2 s period: 2.5 gives 0.5, and a negative one counts back from the end,
// so -0.5 gives 1.5. Whole multiples above zero are the exception and give 2.0 instead of 0.0, so
// that the last pose is shown and not the first.
TEST(KeyframedAnimationSet, LoopsOverItsPeriodAndHoldsTheEndOfIt) {
    KeyframedAnimationSet* set = MakeWalk();
    EXPECT_DOUBLE_EQ(set->GetPeriodicPosition(0.0), 0.0);
    EXPECT_DOUBLE_EQ(set->GetPeriodicPosition(0.5), 0.5);
    EXPECT_DOUBLE_EQ(set->GetPeriodicPosition(2.5), 0.5);
    EXPECT_DOUBLE_EQ(set->GetPeriodicPosition(-0.5), 1.5);
    // A summed step that just overshoots the end still shows the end.
    double sum = 0.0;
    // 250 * 0.008 is 2.0 on paper, but 0.008 has no exact binary form, so the sum carries a
    // rounding error. A plain remainder of a sum just past 2.0 would jump back to the start.
    for (int i = 0; i < 250; ++i) sum += 0.008;
    EXPECT_DOUBLE_EQ(set->GetPeriodicPosition(sum), 2.0);
    EXPECT_DOUBLE_EQ(set->GetPeriodicPosition(4.0), 2.0);
    set->Release();
}

// Walk drives bone and jump drives other, so the two frames show which set is playing.
class ControllerTest : public testing::Test {
protected:
    void SetUp() override {
        D3DXMatrixIdentity(&bone.TransformationMatrix);
        D3DXMatrixIdentity(&other.TransformationMatrix);
        KeyframedAnimation hop;
        hop.translationKeys = {{0, D3DXVECTOR3(0, 0, 0)}, {10, D3DXVECTOR3(0, 4, 0)}};
        walk = MakeWalk();
        jump = new KeyframedAnimationSet("Jump", 10.0, {hop});
        // The outer list runs parallel to the sets, each inner one to the animations of its set.
        // The null binds Still, the second animation of walk, to no frame.
        ASSERT_EQ(AnimationController::Create({walk, jump}, {{&bone, nullptr}, {&other}}, &controller), D3D_OK);
    }
    // The test holds references to both sets besides the controller, so it releases all three. The
    // frames are members and outlive the controller that writes to them.
    void TearDown() override {
        controller->Release();
        walk->Release();
        jump->Release();
    }

    D3DXFRAME bone{}, other{};
    KeyframedAnimationSet* walk = nullptr;
    KeyframedAnimationSet* jump = nullptr;
    AnimationController* controller = nullptr;
};

TEST_F(ControllerTest, AdvancingWritesTheFramesPose) {
    EXPECT_EQ(controller->GetNumAnimationSets(), 2u);
    ASSERT_EQ(controller->AdvanceTime(0.5, nullptr), D3D_OK);
    ExpectMatrixNear(bone.TransformationMatrix, Srt(2, D3DX_PI / 8, 2.5));
    ASSERT_EQ(controller->AdvanceTime(0.5, nullptr), D3D_OK);
    ExpectMatrixNear(bone.TransformationMatrix, Srt(3, D3DX_PI / 4, 5));
    EXPECT_DOUBLE_EQ(controller->GetTime(), 1.0);
    // Looping: 2.5 s is 0.5 s into the next loop.
    controller->AdvanceTime(1.5, nullptr);
    ExpectMatrixNear(bone.TransformationMatrix, Srt(2, D3DX_PI / 8, 2.5));
    // Jump is not on the track, so its frame must still hold the identity from SetUp.
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    ExpectMatrixNear(other.TransformationMatrix, identity);
}

// The controller's clock and the track position are separate values: ResetTime zeroes the first
// and leaves the second at 1.0. A restart therefore has to set the track position too.
TEST_F(ControllerTest, ResetTimeKeepsTheTrackPosition) {
    controller->AdvanceTime(1.0, nullptr);
    controller->ResetTime();
    EXPECT_DOUBLE_EQ(controller->GetTime(), 0.0);
    D3DXTRACK_DESC desc;
    ASSERT_EQ(controller->GetTrackDesc(0, &desc), D3D_OK);
    EXPECT_DOUBLE_EQ(desc.Position, 1.0);
    EXPECT_TRUE(desc.Enable);

    // The restart the animated mesh makes: position 0, time 0, then an advance.
    controller->SetTrackPosition(0, 0.0);
    controller->ResetTime();
    controller->AdvanceTime(0.5, nullptr);
    EXPECT_DOUBLE_EQ(controller->GetTime(), 0.5);
    // Had the track gone on from 1.0, it would stand at 1.5 s and give scale 3 and x 7.5.
    ExpectMatrixNear(bone.TransformationMatrix, Srt(2, D3DX_PI / 8, 2.5));
}

TEST_F(ControllerTest, PlaysTheSetPutOnTheTrack) {
    ID3DXAnimationSet* second = nullptr;
    ASSERT_EQ(controller->GetAnimationSet(1, &second), D3D_OK);
    EXPECT_STREQ(second->GetName(), "Jump");
    ASSERT_EQ(controller->SetTrackAnimationSet(0, second), D3D_OK);
    // GetAnimationSet hands out a reference of its own, which has to be given back.
    second->Release();
    controller->AdvanceTime(0.5, nullptr);
    // Tick 5 of 10 on the way from y 0 to y 4 gives 2; _42 holds the y translation.
    EXPECT_FLOAT_EQ(other.TransformationMatrix._42, 2.0f);
    EXPECT_EQ(controller->SetTrackPosition(1, 0.0), D3DERR_INVALIDCALL);
    EXPECT_EQ(controller->SetTrackAnimationSet(0, nullptr), D3DERR_INVALIDCALL);
}

TEST(MatrixDecomposition, TakesApartWhatComposeMatrixBuilds) {
    D3DXQUATERNION rotation;
    D3DXVECTOR3 axis(1, 2, -0.5f);
    D3DXVec3Normalize(&axis, &axis);
    // Angle 0 is the identity rotation. 3.1 lies just short of pi, where the quaternion's w is
    // close to zero (cos 1.55 is about 0.02), which is a hard case for reading a rotation out of a
    // matrix.
    for (float angle : {0.0f, 0.7f, 2.0f, 3.1f}) {
        D3DXQuaternionRotationAxis(&rotation, &axis, angle);
        D3DXMATRIX m, back;
        ComposeMatrix(D3DXVECTOR3(2, 0.5f, 3), rotation, D3DXVECTOR3(-1, 4, 9), &m);
        D3DXVECTOR3 s, t;
        D3DXQUATERNION r;
        DecomposeMatrix(m, &s, &r, &t);
        EXPECT_NEAR(s.x, 2, 1e-5);
        EXPECT_NEAR(s.y, 0.5f, 1e-5);
        EXPECT_NEAR(s.z, 3, 1e-5);
        // Rotation and translation are checked by building the matrix again, which accepts either
        // sign of the quaternion.
        ComposeMatrix(s, r, t, &back);
        SCOPED_TRACE(angle);
        ExpectMatrixNear(back, m);
    }
}

// A rotation key (stored w, x, y, z) and a matrix key of the same pose give the same frame
// matrix: the file's quaternion is the conjugate of the one D3DXMatrixRotationQuaternion takes.
TEST(AnimationKeys, RotationAndMatrixKeysAgree) {
    // B's 16 values are the matrix of a 90 degree turn about y, with 0,0,-1 as the start of its
    // first row. A's key has y at -0.7071068, so the parser must flip its sign for both poses to
    // match.
    std::string file = XText(R"(Frame A { } Frame B { }
AnimationSet {
  Animation { { A } AnimationKey { 0; 1; 0; 4; 0.7071068, 0, -0.7071068, 0;;; } }
  Animation { { B } AnimationKey { 4; 1; 0; 16; 0,0,-1,0, 0,1,0,0, 1,0,0,0, 0,0,0,1;;; } }
})");
    XFileData data;
    ASSERT_EQ(ParseXFile(file.data(), file.size(), &data), S_OK);
    D3DXMATRIX poses[2];
    for (int i = 0; i < 2; ++i) {
        const XAnimationData& a = data.animationSets[0].animations[i];
        ASSERT_EQ(a.rotationKeys.size(), 1u);
        // A key that gives only a rotation leaves the other lists empty, so scale 1 and
        // translation 0 stand in and both animations go through the same code.
        D3DXVECTOR3 scale = a.scaleKeys.empty() ? D3DXVECTOR3(1, 1, 1) : a.scaleKeys[0].value;
        D3DXVECTOR3 translation = a.translationKeys.empty() ? D3DXVECTOR3(0, 0, 0) : a.translationKeys[0].value;
        ComposeMatrix(scale, a.rotationKeys[0].value, translation, &poses[i]);
    }
    D3DXMATRIX expected;
    D3DXMatrixRotationY(&expected, D3DX_PI / 2);
    ExpectMatrixNear(poses[0], expected);
    ExpectMatrixNear(poses[1], expected);
}

}  // namespace
}  // namespace platform
