/*
 * Plays one animation set at a time and writes the resulting poses straight into the caller's
 * D3DXFRAME tree. Create pairs each set with a row of target frames, SetTrackAnimationSet picks
 * the pair, and AdvanceTime moves the clocks, maps the track position into the set's period and
 * composes one matrix per animation. The frame pointers are borrowed, so the tree has to be alive
 * whenever time advances.
 */
#include "d3dx9/anim/AnimationController.h"

#include "d3dx9/anim/KeyframedAnimationSet.h"
#include "d3dx9/anim/MatrixDecomposition.h"

#include <new>

namespace platform {

HRESULT AnimationController::Create(std::vector<KeyframedAnimationSet*> sets,
                                    std::vector<std::vector<D3DXFRAME*>> outputs, AnimationController** controller) {
    if (!controller || sets.empty() || sets.size() != outputs.size()) return D3DERR_INVALIDCALL;
    // AdvanceTime uses one index for both the frame row and the set's animations, so the two
    // lengths must agree.
    for (size_t s = 0; s < sets.size(); ++s)
        if (outputs[s].size() != sets[s]->GetNumAnimations()) return D3DERR_INVALIDCALL;
    AnimationController* made = new (std::nothrow) AnimationController;
    if (!made) return E_OUTOFMEMORY;
    // References are taken only once nothing can fail any more, so the error returns above have
    // none to give back.
    for (KeyframedAnimationSet* set : sets) set->AddRef();
    made->sets_ = std::move(sets);
    made->outputs_ = std::move(outputs);
    *controller = made;
    return D3D_OK;
}

AnimationController::~AnimationController() {
    for (KeyframedAnimationSet* set : sets_) set->Release();
}

HRESULT AnimationController::GetAnimationSet(UINT index, LPD3DXANIMATIONSET* animationSet) {
    if (!animationSet || index >= sets_.size()) return D3DERR_INVALIDCALL;
    sets_[index]->AddRef();
    *animationSet = sets_[index];
    return D3D_OK;
}

HRESULT AnimationController::SetTrackAnimationSet(UINT track, LPD3DXANIMATIONSET animationSet) {
    if (track != 0) return D3DERR_INVALIDCALL;
    for (size_t s = 0; s < sets_.size(); ++s) {
        if (sets_[s] == animationSet) {
            // The track position is kept, so the new set starts from wherever the track stands
            // unless SetTrackPosition is called too.
            trackSet_ = s;
            return D3D_OK;
        }
    }
    return D3DERR_INVALIDCALL;
}

HRESULT AnimationController::GetTrackAnimationSet(UINT track, LPD3DXANIMATIONSET* animationSet) {
    if (track != 0 || !animationSet) return D3DERR_INVALIDCALL;
    sets_[trackSet_]->AddRef();
    *animationSet = sets_[trackSet_];
    return D3D_OK;
}

HRESULT AnimationController::SetTrackPosition(UINT track, DOUBLE position) {
    if (track != 0) return D3DERR_INVALIDCALL;
    // The frames keep their old pose until the next AdvanceTime; a delta of 0 is enough to apply
    // the new position.
    trackPosition_ = position;
    return D3D_OK;
}

HRESULT AnimationController::GetTrackDesc(UINT track, LPD3DXTRACK_DESC desc) {
    if (track != 0 || !desc) return D3DERR_INVALIDCALL;
    desc->Priority = D3DXPRIORITY_LOW;
    desc->Weight = 1.0f;
    desc->Speed = 1.0f;
    desc->Position = trackPosition_;
    desc->Enable = TRUE;
    return D3D_OK;
}

HRESULT AnimationController::AdvanceTime(DOUBLE timeDelta, LPD3DXANIMATIONCALLBACKHANDLER) {
    time_ += timeDelta;
    // The track position is stored unwrapped and is folded into the period only for sampling.
    trackPosition_ += timeDelta;
    KeyframedAnimationSet* set = sets_[trackSet_];
    const std::vector<D3DXFRAME*>& frames = outputs_[trackSet_];
    double position = set->GetPeriodicPosition(trackPosition_);
    for (UINT a = 0; a < frames.size(); ++a) {
        if (!frames[a]) continue;
        D3DXVECTOR3 scale, translation;
        D3DXQUATERNION rotation;
        set->GetSRT(position, a, &scale, &rotation, &translation);
        ComposeMatrix(scale, rotation, translation, &frames[a]->TransformationMatrix);
    }
    return D3D_OK;
}

HRESULT AnimationController::ResetTime() {
    // The track position is left alone, so the pose does not jump back to the start.
    time_ = 0.0;
    return D3D_OK;
}

}  // namespace platform
