/*
 * Samples key-framed poses: a position in seconds is folded into the period, turned into ticks and
 * looked up in the three key lists of an animation. The constructor derives the period from the
 * latest key of all animations, so shorter ones hold their last key until the set loops. Callers
 * pass a position through GetPeriodicPosition before GetSRT, which does no wrapping itself.
 * Bracket does the search that Lerp and Slerp share.
 */
#include "d3dx9/anim/KeyframedAnimationSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// A position this close to a whole number of periods shows the end of the period: a clip
// played to its end holds its last pose even when the summed time steps overshoot a little.
constexpr double kEndTolerance = 1e-6;

template <class T>
uint32_t LastTime(const std::vector<XKey<T>>& keys) {
    return keys.empty() ? 0 : keys.back().time;
}

// The pair of keys around `ticks` and how far between them it lies; false for no keys.
template <class T>
bool Bracket(const std::vector<XKey<T>>& keys, double ticks, const T** from, const T** to, float* t) {
    if (keys.empty()) return false;
    // The keys must be in ascending time order for this binary search. It finds the first key
    // strictly later than ticks: with keys at 0, 10 and 20 and ticks 10, that is the key at 20, so
    // the pair is 10 and 20 with t = 0. Before the first key or from the last one on, a single key
    // serves as both ends.
    auto after = std::upper_bound(keys.begin(), keys.end(), ticks,
                                  [](double time, const XKey<T>& key) { return time < key.time; });
    if (after == keys.begin()) {
        *from = *to = &keys.front().value;
        *t = 0.0f;
    } else if (after == keys.end()) {
        *from = *to = &keys.back().value;
        *t = 0.0f;
    } else {
        // Here before.time <= ticks < after->time, so the divisor cannot be zero even when several
        // keys share a time.
        const XKey<T>& before = *(after - 1);
        *from = &before.value;
        *to = &after->value;
        *t = static_cast<float>((ticks - before.time) / (after->time - before.time));
    }
    return true;
}

D3DXVECTOR3 Lerp(const std::vector<XKey<D3DXVECTOR3>>& keys, double ticks, const D3DXVECTOR3& rest) {
    const D3DXVECTOR3* from;
    const D3DXVECTOR3* to;
    float t;
    if (!Bracket(keys, ticks, &from, &to, &t)) return rest;
    return *from + (*to - *from) * t;
}

D3DXQUATERNION Slerp(const std::vector<XKey<D3DXQUATERNION>>& keys, double ticks, const D3DXQUATERNION& rest) {
    const D3DXQUATERNION* from;
    const D3DXQUATERNION* to;
    float t;
    if (!Bracket(keys, ticks, &from, &to, &t)) return rest;
    D3DXQUATERNION q;
    D3DXQuaternionSlerp(&q, from, to, t);
    return q;
}

}  // namespace

KeyframedAnimationSet::KeyframedAnimationSet(std::string name, double ticksPerSecond,
                                             std::vector<KeyframedAnimation> animations)
    : name_(std::move(name)), ticksPerSecond_(ticksPerSecond), animations_(std::move(animations)) {
    uint32_t last = 0;
    for (const KeyframedAnimation& a : animations_)
        last = std::max({last, LastTime(a.scaleKeys), LastTime(a.rotationKeys), LastTime(a.translationKeys)});
    // A last key at 9600 with 4800 ticks per second gives a period of 2 seconds.
    period_ = last / ticksPerSecond_;
}

DOUBLE KeyframedAnimationSet::GetPeriodicPosition(DOUBLE position) {
    // Written as a negation so that a NaN period, as 0 keys at 0 ticks per second would give, also
    // ends here instead of reaching fmod.
    if (!(period_ > 0.0)) return 0.0;
    double periodic = std::fmod(position, period_);
    // fmod keeps the sign of the position: -0.5 in a period of 2 becomes 1.5.
    if (periodic < 0.0) periodic += period_;
    // With a period of 2, position 4 has remainder 0 but returns 2, the last pose instead of the
    // first. Position 0 itself is excluded, so that playback begins on the first pose.
    if (position > 0.0 && (periodic < kEndTolerance || period_ - periodic < kEndTolerance)) return period_;
    return periodic;
}

HRESULT KeyframedAnimationSet::GetAnimationNameByIndex(UINT index, LPCSTR* name) {
    if (!name || index >= animations_.size()) return D3DERR_INVALIDCALL;
    *name = animations_[index].name.c_str();
    return D3D_OK;
}

HRESULT KeyframedAnimationSet::GetAnimationIndexByName(LPCSTR name, UINT* index) {
    if (!name || !index) return D3DERR_INVALIDCALL;
    for (UINT i = 0; i < animations_.size(); ++i) {
        if (animations_[i].name == name) {
            *index = i;
            return D3D_OK;
        }
    }
    return D3DERR_NOTFOUND;
}

HRESULT KeyframedAnimationSet::GetSRT(DOUBLE periodicPosition, UINT animation, D3DXVECTOR3* scale,
                                      D3DXQUATERNION* rotation, D3DXVECTOR3* translation) {
    if (animation >= animations_.size() || !scale || !rotation || !translation) return D3DERR_INVALIDCALL;
    const KeyframedAnimation& a = animations_[animation];
    // Positions outside the key range are not an error; Bracket holds the nearest end key.
    double ticks = periodicPosition * ticksPerSecond_;
    *scale = Lerp(a.scaleKeys, ticks, a.restScale);
    *rotation = Slerp(a.rotationKeys, ticks, a.restRotation);
    *translation = Lerp(a.translationKeys, ticks, a.restTranslation);
    return D3D_OK;
}

}  // namespace platform
