/*
 * Turns a clip number and a frame into a pose computed from scratch, with no state kept between
 * calls. ClipPose picks the clip: idle and run are sine waves over the frame, while attack and
 * damage go through Keyed, which blends a few fixed poses. Idle at frame 0 is the shared rest pose
 * that move, attack and damage start from and return to, so a change there shifts those clips too.
 */
#include "CharacterMotion.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// The right forearm's bend, with the hand turning back so a broom stays upright.
void HoldProp(const CharacterDesign& d, Pose& p, float bend) {
    p.rotation[kForeArmR].x += bend;
    // The hand undoes four fifths of the bend: in Run, 45 on the forearm gives -36 on a
    // broom-holding hand.
    if (d.prop == PropKind::Broom) p.rotation[kHandR].x -= bend * 0.8f;
}

Pose Idle(const CharacterDesign& d, float frame) {
    // One full wave spans 60 frames, the clip's length, so frames 0 and 60 give the same pose and
    // the clip loops. The constants added to w make hair, head and forearms move out of step with
    // the spine.
    float w = 2 * kPi * frame / 60;
    Pose p;
    p.rotation[kSpine] = {-2 + 1.5f * std::sin(w), 0, 0};
    p.rotation[kHead] = {2 * std::sin(w + 0.5f), 3, 0};
    p.rotation[kHairBack] = {-2 + 3 * std::sin(w - 0.8f), 0, 1.5f * std::sin(w)};
    p.rotation[kUpperArmL] = {6 + 3 * std::sin(w), 0, -4 + 2 * std::sin(w)};
    p.rotation[kForeArmL] = {12 + 3 * std::sin(w - 0.4f), 0, 0};
    p.rotation[kUpperArmR] = {8 + 2 * std::sin(w), 0, 2};
    HoldProp(d, p, 30 + 2 * std::sin(w - 0.4f));
    p.rotation[kThighL] = {0, 0, 3};
    p.rotation[kThighR] = {0, 0, -3};
    p.hipsOffset = {0, -0.012f * (1 - std::cos(w)), 0};
    return p;
}

Pose Run(const CharacterDesign& d, float frame) {
    // The phase is 0 at frame 10 and a full turn at frame 50, so the cycle closes on the two
    // frames where ClipPose blends it with idle.
    float phase = 2 * kPi * (frame - 10) / 40;
    float s = std::sin(phase);
    Pose p;
    p.rotation[kHips] = {0, 6 * s, 0};
    p.rotation[kSpine] = {-12, -8 * s, 0};
    p.rotation[kHead] = {8, 2 * s, 0};
    p.rotation[kHairBack] = {-22 + 5 * std::sin(2 * phase), 0, 4 * s};
    p.rotation[kUpperArmL] = {-30 * s, 0, -2};
    p.rotation[kForeArmL] = {40, 0, 0};
    p.rotation[kUpperArmR] = {14 * s, 0, 4};
    HoldProp(d, p, 45);
    float k = d.stride;
    p.rotation[kThighL] = {34 * k * s, 0, 2};
    p.rotation[kThighR] = {-34 * k * s, 0, -2};
    p.rotation[kShinL] = {(-35 + 25 * std::sin(phase + 0.6f)) * k, 0, 0};
    p.rotation[kShinR] = {(-35 - 25 * std::sin(phase + 0.6f)) * k, 0, 0};
    // Doubling the phase makes the hips bob twice per cycle, once for each leg's swing, between
    // -0.02 and -0.10.
    p.hipsOffset = {0, -0.06f + 0.04f * std::cos(2 * phase), 0};
    return p;
}

// Eased blends between key poses at the given frames.
Pose Keyed(const std::vector<std::pair<float, Pose>>& keys, float frame) {
    // Keys must be non-empty and in rising frame order; frames outside them hold the first or last
    // pose.
    if (frame <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (frame <= keys[i].first) {
            float t = (frame - keys[i - 1].first) / (keys[i].first - keys[i - 1].first);
            return Blend(keys[i - 1].second, keys[i].second, SmoothStep(t));
        }
    return keys.back().second;
}

Pose Attack(const CharacterDesign& d, float frame) {
    // Each key pose starts as a copy of rest, so a bone not assigned below keeps its idle
    // rotation, while an assignment replaces the rest value instead of adding to it.
    Pose rest = Idle(d, 0);
    Pose windup = rest;
    windup.rotation[kSpine] = {8, 18, 0};
    windup.rotation[kUpperArmR] = {150, 0, -10};
    windup.rotation[kUpperArmL] = {10, 0, 25};
    windup.rotation[kThighL] = {12, 0, 4};
    Pose strike = rest;
    strike.rotation[kSpine] = {-16, -20, 0};
    strike.rotation[kHead] = {6, -10, 0};
    strike.rotation[kUpperArmR] = {75, 0, 5};
    strike.rotation[kForeArmR] = {10, 0, 0};
    strike.rotation[kUpperArmL] = {-20, 0, 35};
    strike.rotation[kThighL] = {28, 0, 4};
    strike.rotation[kShinL] = {-20, 0, 0};
    strike.rotation[kThighR] = {-14, 0, -4};
    strike.rotation[kHairBack] = {-20, 0, 0};
    strike.hipsOffset = {0, -0.05f, -0.08f};
    // The strike appears at both 19 and 28, which holds it still between those frames.
    return Keyed({{0, rest}, {12, windup}, {19, strike}, {28, strike}, {40, rest}}, frame);
}

Pose Damage(const CharacterDesign& d, float frame) {
    Pose rest = Idle(d, 0);
    Pose recoil = rest;
    recoil.rotation[kSpine] = {22, 6, 0};
    recoil.rotation[kHead] = {18, 0, 6};
    recoil.rotation[kHairBack] = {20, 0, 0};
    recoil.rotation[kUpperArmL] = {-25, 0, 55};
    recoil.rotation[kUpperArmR] = {-25, 0, -55};
    recoil.hipsOffset = {0, -0.03f, 0.2f};
    Pose slump = rest;
    slump.rotation[kSpine] = {-26, 0, 0};
    slump.rotation[kHead] = {-12, 0, 0};
    slump.rotation[kUpperArmL] = {22, 0, 8};
    slump.rotation[kUpperArmR] = {22, 0, -8};
    float k = d.stride;
    slump.rotation[kThighL] = {40 * k, 0, 6};
    slump.rotation[kThighR] = {40 * k, 0, -6};
    slump.rotation[kShinL] = {-70 * k, 0, 0};
    slump.rotation[kShinR] = {-70 * k, 0, 0};
    // The drop uses the square of the stride: at 0.5 the thighs bend half as far but the hips sink
    // 0.05 instead of 0.2.
    slump.hipsOffset = {0, -0.2f * k * k, 0.1f * k};
    Pose rising = Blend(slump, rest, 0.35f);
    return Keyed({{0, rest}, {10, recoil}, {40, slump}, {60, rising}, {99, rest}}, frame);
}

}  // namespace

int ClipLength(int clip) {
    // The lengths follow the order of the Clip enum, and the index is not checked, so clip must be
    // below kClipCount.
    static const int kLengths[kClipCount] = {60, 60, 40, 99};
    return kLengths[clip];
}

Pose ClipPose(const CharacterDesign& design, int clip, float frame) {
    switch (clip) {
    case kClipIdle: return Idle(design, frame);
    case kClipMove:
        // Frames 0 to 10 ease from idle into the run's first pose; the last ten mirror this from
        // frame 50.
        if (frame < 10) return Blend(Idle(design, 0), Run(design, 10), SmoothStep(frame / 10));
        if (frame <= 50) return Run(design, frame);
        return Blend(Run(design, 50), Idle(design, 0), SmoothStep((frame - 50) / 10));
    case kClipAttack: return Attack(design, frame);
    default: return Damage(design, frame);
    }
}
