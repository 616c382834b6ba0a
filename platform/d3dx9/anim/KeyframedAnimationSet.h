// ID3DXAnimationSet made of key frames: for each animation (one frame, by name) its scale,
// rotation and translation keys in ticks. Scale and translation are interpolated linearly,
// rotation spherically; the set loops over its period, the time of its last key.
#pragma once

#include <d3dx9.h>

#include <string>
#include <vector>

#include "com/ComObject.h"
#include "d3dx9/xfile/XFileData.h"

namespace platform {

// An animation's keys, and the pose its frame keeps for a kind of key it has none of.
struct KeyframedAnimation {
    std::string name;
    std::vector<XKey<D3DXVECTOR3>> scaleKeys;
    std::vector<XKey<D3DXQUATERNION>> rotationKeys;
    std::vector<XKey<D3DXVECTOR3>> translationKeys;
    D3DXVECTOR3 restScale{1.0f, 1.0f, 1.0f};
    D3DXQUATERNION restRotation{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR3 restTranslation{0.0f, 0.0f, 0.0f};
};

class KeyframedAnimationSet final : public ComObject<ID3DXAnimationSet> {
public:
    KeyframedAnimationSet(std::string name, double ticksPerSecond, std::vector<KeyframedAnimation> animations);

    LPCSTR GetName() override { return name_.c_str(); }
    DOUBLE GetPeriod() override { return period_; }
    DOUBLE GetPeriodicPosition(DOUBLE position) override;
    UINT GetNumAnimations() override { return static_cast<UINT>(animations_.size()); }
    HRESULT GetAnimationNameByIndex(UINT index, LPCSTR* name) override;
    HRESULT GetAnimationIndexByName(LPCSTR name, UINT* index) override;
    HRESULT GetSRT(DOUBLE periodicPosition, UINT animation, D3DXVECTOR3* scale, D3DXQUATERNION* rotation,
                   D3DXVECTOR3* translation) override;

private:
    std::string name_;
    double ticksPerSecond_;
    double period_ = 0.0;  // seconds
    std::vector<KeyframedAnimation> animations_;
};

}  // namespace platform
