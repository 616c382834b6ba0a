// The bytes of a vertex or index buffer and the rules of locking them.
#pragma once

#include <d3d9.h>

namespace platform {

class BlockPool;

class BufferStorage {
public:
    BufferStorage() = default;
    ~BufferStorage();
    BufferStorage(const BufferStorage&) = delete;
    BufferStorage& operator=(const BufferStorage&) = delete;

    // False when the memory could not be had. A length that fits a block of the pool (if any)
    // takes one.
    bool Init(UINT length, BlockPool* pool);

    // Lock of [offset, offset + size); size 0 locks from offset to the end.
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags);
    // Ends one lock. True when the last lock ended and bytes may have changed; [*begin, *end)
    // then spans everything written since the previous write.
    HRESULT Unlock(bool* written, UINT* begin, UINT* end);

    const unsigned char* Bytes() const { return bytes_; }
    // Counts the locks taken; the bytes may change while one is open.
    UINT Generation() const { return generation_; }
    bool Locked() const { return locks_ != 0; }
    UINT Length() const { return length_; }

private:
    unsigned char* bytes_ = nullptr;
    BlockPool* pool_ = nullptr;  // where the bytes come from; null: the heap
    UINT length_ = 0;
    UINT locks_ = 0;
    UINT generation_ = 0;
    UINT dirtyBegin_ = 0;
    UINT dirtyEnd_ = 0;
};

}  // namespace platform
