// Blocks of one size for the bytes of small buffers, handed out again once given back, so that
// a warm pool neither makes nor frees heap memory. The pool lives until its owner has dropped
// it and every block has come back, so a buffer may outlive the device that made it.
#pragma once

#include <cstddef>

namespace platform {

class BlockPool {
public:
    static constexpr size_t kBlockSize = 256;
    static constexpr size_t kChunkBlocks = 64;  // blocks made at once

    // Null when out of memory.
    static BlockPool* Create();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block of zeros; null when out of memory.
    unsigned char* Take();
    void Give(unsigned char* block);
    // The owner lets the pool go.
    void Drop();

private:
    struct Chunk;
    struct FreeBlock {
        FreeBlock* next;
    };

    BlockPool() = default;
    ~BlockPool();
    void Leave();

    Chunk* chunks_ = nullptr;
    FreeBlock* free_ = nullptr;
    size_t users_ = 1;  // the owner and every block out
};

}  // namespace platform
