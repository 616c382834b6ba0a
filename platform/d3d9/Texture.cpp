/*
 * Keeps all mip levels in one block of memory: the constructor lays out their offsets, Init
 * allocates the block, and LockRect hands out pointers into it. Two bit masks follow each level
 * from LockRect to UnlockRect, one for being locked and one for being locked for writing. Init
 * must succeed before any lock.
 */
#include "d3d9/Texture.h"

#include "d3d9/Device.h"
#include "d3d9/Seam.h"

#include <new>

namespace platform {

UINT Texture::BytesPerTexel(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 4;
    case D3DFMT_A8: return 1;
    default: return 0;
    }
}

// A side that reaches 1 stays there while the other goes on halving: 8 by 2 gives 8x2, 4x1, 2x1
// and 1x1, so 4 levels.
UINT Texture::FullChainLength(UINT width, UINT height) {
    UINT levels = 1;
    while (width > 1 || height > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        ++levels;
    }
    return levels;
}

Texture::Texture(Device* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : DeviceResource(device, D3DRTYPE_TEXTURE), levelCount_(levels), usage_(usage), format_(format), pool_(pool) {
    const UINT texel = BytesPerTexel(format);
    // Levels lie back to back with no row padding: a 4 by 4 texture of 4-byte texels with three
    // levels has offsets 0, 64 and 80 and a size of 84.
    for (UINT i = 0; i < levelCount_; ++i) {
        levels_[i] = {width, height, width * texel, size_};
        size_ += size_t(width) * height * texel;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
}

bool Texture::Init() {
    // The trailing parentheses zero the texels; a failed allocation gives null instead of
    // throwing.
    bits_.reset(new (std::nothrow) unsigned char[size_]());
    return bits_ != nullptr;
}

HRESULT Texture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (level >= levelCount_ || !desc) return D3DERR_INVALIDCALL;
    *desc = {
        format_, D3DRTYPE_SURFACE, usage_, pool_, D3DMULTISAMPLE_NONE, 0, levels_[level].width, levels_[level].height};
    return D3D_OK;
}

HRESULT Texture::LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) {
    if (HRESULT hr = SeamCall("Texture::LockRect", {SeamPointer(this), double(level), SeamPointer(rect), double(flags)},
                              rect, rect ? sizeof *rect : 0))
        return hr;
    if (!lockedRect) return D3DERR_INVALIDCALL;
    // Cleared before the remaining checks, so that a refused lock leaves no stale pointer with the
    // caller.
    lockedRect->Pitch = 0;
    lockedRect->pBits = nullptr;
    if (level >= levelCount_ || (lockedLevels_ & (1u << level))) return D3DERR_INVALIDCALL;
    // Default-pool textures are lockable only when dynamic.
    if (pool_ == D3DPOOL_DEFAULT && !(usage_ & D3DUSAGE_DYNAMIC)) return D3DERR_INVALIDCALL;
    const Level& l = levels_[level];
    size_t start = l.offset;
    if (rect) {
        // The signs are tested first, as a negative edge would turn into a huge value in the UINT
        // casts.
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
            UINT(rect->right) > l.width || UINT(rect->bottom) > l.height)
            return D3DERR_INVALIDCALL;
        start += size_t(rect->top) * l.pitch + size_t(rect->left) * BytesPerTexel(format_);
    }
    lockedLevels_ |= 1u << level;
    if (!(flags & D3DLOCK_READONLY)) writtenLevels_ |= 1u << level;
    lockedRect->Pitch = INT(l.pitch);
    lockedRect->pBits = bits_.get() + start;
    return D3D_OK;
}

HRESULT Texture::UnlockRect(UINT level) {
    if (HRESULT hr = SeamCall("Texture::UnlockRect", {SeamPointer(this), double(level)})) return hr;
    if (level >= levelCount_ || !(lockedLevels_ & (1u << level))) return D3DERR_INVALIDCALL;
    // Read before the masks are cleared. The device is told of the whole level, even if only a
    // rectangle was locked.
    const bool written = (writtenLevels_ & (1u << level)) != 0;
    lockedLevels_ &= ~(1u << level);
    writtenLevels_ &= ~(1u << level);
    Device* device = OwnerDevice();
    if (written && device) device->TextureWritten(*this, level);
    return D3D_OK;
}

}  // namespace platform
