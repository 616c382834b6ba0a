/*
 * Serves zeroed blocks of one size from a free list threaded through the idle blocks themselves,
 * refilled a chunk at a time. users_ starts at one for the owner, and the count reaching zero
 * deletes the pool together with its chunks.
 */
#include "d3d9/BlockPool.h"

#include <cstring>
#include <new>

namespace platform {

struct BlockPool::Chunk {
    Chunk* next;
    alignas(std::max_align_t) unsigned char blocks[kChunkBlocks][kBlockSize];
};

BlockPool* BlockPool::Create() { return new (std::nothrow) BlockPool(); }

BlockPool::~BlockPool() {
    while (Chunk* chunk = chunks_) {
        chunks_ = chunk->next;
        delete chunk;
    }
}

unsigned char* BlockPool::Take() {
    if (!free_) {
        Chunk* chunk = new (std::nothrow) Chunk;
        if (!chunk) return nullptr;
        chunk->next = chunks_;
        chunks_ = chunk;
        for (unsigned char* block : chunk->blocks) free_ = new (block) FreeBlock{free_};
    }
    unsigned char* block = reinterpret_cast<unsigned char*>(free_);
    free_ = free_->next;
    ++users_;
    // Clears the free-list link along with whatever the last holder left.
    std::memset(block, 0, kBlockSize);
    return block;
}

void BlockPool::Give(unsigned char* block) {
    free_ = new (block) FreeBlock{free_};
    Leave();
}

void BlockPool::Drop() { Leave(); }

void BlockPool::Leave() {
    if (--users_ == 0) delete this;
}

}  // namespace platform
