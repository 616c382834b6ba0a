// ID3DXAnimationController with one track: plays an animation set and writes each animated
// frame's TransformationMatrix (scale, then rotation, then translation) as time advances.
#pragma once

#include <d3dx9.h>

#include <vector>

#include "com/ComObject.h"

namespace platform {

class KeyframedAnimationSet;

class AnimationController final : public ComObject<ID3DXAnimationController> {
public:
    // Takes a reference to every set; `outputs[s][a]` is the frame that animation a of set s
    // moves (null: none). The first set is put on the track.
    static HRESULT Create(std::vector<KeyframedAnimationSet*> sets, std::vector<std::vector<D3DXFRAME*>> outputs,
                          AnimationController** controller);
    ~AnimationController() override;

    UINT GetMaxNumTracks() override { return 1; }
    UINT GetNumAnimationSets() override { return static_cast<UINT>(sets_.size()); }
    HRESULT GetAnimationSet(UINT index, LPD3DXANIMATIONSET* animationSet) override;
    HRESULT SetTrackAnimationSet(UINT track, LPD3DXANIMATIONSET animationSet) override;
    HRESULT GetTrackAnimationSet(UINT track, LPD3DXANIMATIONSET* animationSet) override;
    HRESULT SetTrackPosition(UINT track, DOUBLE position) override;
    HRESULT GetTrackDesc(UINT track, LPD3DXTRACK_DESC desc) override;
    HRESULT AdvanceTime(DOUBLE timeDelta, LPD3DXANIMATIONCALLBACKHANDLER callbackHandler) override;
    HRESULT ResetTime() override;
    DOUBLE GetTime() override { return time_; }

private:
    AnimationController() = default;

    std::vector<KeyframedAnimationSet*> sets_;
    std::vector<std::vector<D3DXFRAME*>> outputs_;
    size_t trackSet_ = 0;
    double trackPosition_ = 0.0;
    double time_ = 0.0;
};

}  // namespace platform
