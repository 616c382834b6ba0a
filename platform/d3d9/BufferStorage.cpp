/*
 * Keeps a buffer's bytes, taken from a pool block or the heap, and tracks which of them may have
 * been written. Lock widens one dirty range and Unlock reports it once the last open lock ends, so
 * nested writes arrive as a single range.
 */
#include "d3d9/BufferStorage.h"

#include "d3d9/BlockPool.h"

#include <algorithm>
#include <new>

namespace platform {

BufferStorage::~BufferStorage() {
    if (pool_)
        pool_->Give(bytes_);
    else
        delete[] bytes_;
}

bool BufferStorage::Init(UINT length, BlockPool* pool) {
    if (pool && length <= BlockPool::kBlockSize) {
        bytes_ = pool->Take();
        // Null on failure, so that the destructor gives no block back.
        pool_ = bytes_ ? pool : nullptr;
    } else {
        bytes_ = new (std::nothrow) unsigned char[length]();
    }
    length_ = bytes_ ? length : 0;
    return bytes_ != nullptr;
}

HRESULT BufferStorage::Lock(UINT offset, UINT size, void** data, DWORD flags) {
    if (!data) return D3DERR_INVALIDCALL;
    *data = nullptr;
    if (offset > length_) return D3DERR_INVALIDCALL;
    if (size == 0) size = length_ - offset;
    // Subtracting avoids overflow, since offset is at most length_ here.
    if (size > length_ - offset) return D3DERR_INVALIDCALL;
    if (!(flags & D3DLOCK_READONLY)) {
        ++generation_;
        if (dirtyBegin_ == dirtyEnd_) {
            dirtyBegin_ = offset;
            dirtyEnd_ = offset + size;
        } else {
            // Locks of [0, 16) and [64, 80) give [0, 80), gap included.
            dirtyBegin_ = std::min(dirtyBegin_, offset);
            dirtyEnd_ = std::max(dirtyEnd_, offset + size);
        }
    }
    ++locks_;
    *data = bytes_ + offset;
    return D3D_OK;
}

HRESULT BufferStorage::Unlock(bool* written, UINT* begin, UINT* end) {
    *written = false;
    if (locks_ == 0) return D3DERR_INVALIDCALL;
    if (--locks_ > 0 || dirtyBegin_ == dirtyEnd_) return D3D_OK;
    *written = true;
    *begin = dirtyBegin_;
    *end = dirtyEnd_;
    dirtyBegin_ = dirtyEnd_ = 0;
    return D3D_OK;
}

}  // namespace platform
