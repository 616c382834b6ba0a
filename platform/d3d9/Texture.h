// A 2-D texture with its mip levels in CPU memory; each level goes to the renderer when
// its lock ends.
#pragma once

#include "com/ComObject.h"
#include "d3d9/DeviceResource.h"

#include <d3d9.h>

#include <cstddef>
#include <memory>

namespace platform {

class Texture final : public ComObject<IDirect3DTexture9>, public DeviceResource {
public:
    static constexpr UINT kMaxLevels = 14;  // 8192 down to 1
    static constexpr UINT kMaxSize = 8192;

    struct Level {
        UINT width;
        UINT height;
        UINT pitch;
        size_t offset;
    };

    // Bytes per texel of a format textures can have here; 0 for any other.
    static UINT BytesPerTexel(D3DFORMAT format);
    // Levels of the chain from width by height down to 1 by 1.
    static UINT FullChainLength(UINT width, UINT height);

    // The caller has checked the arguments; levels is the final count.
    Texture(Device* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    bool Init();

    DWORD GetLevelCount() override { return levelCount_; }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;
    HRESULT GetDevice(IDirect3DDevice9** device) override { return GetOwnerDevice(device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }

    D3DFORMAT Format() const { return format_; }
    UINT LevelCount() const { return levelCount_; }
    const Level& LevelAt(UINT level) const { return levels_[level]; }
    const unsigned char* LevelBits(UINT level) const { return bits_.get() + levels_[level].offset; }

private:
    UINT levelCount_;
    DWORD usage_;
    D3DFORMAT format_;
    D3DPOOL pool_;
    Level levels_[kMaxLevels];
    std::unique_ptr<unsigned char[]> bits_;
    size_t size_ = 0;
    uint32_t lockedLevels_ = 0;   // one bit per level
    uint32_t writtenLevels_ = 0;  // locked for writing
};

}  // namespace platform
