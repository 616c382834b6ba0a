/*
 * Packs flags eight to a byte and checks each index against the buffer size before touching a bit.
 */
#include "BitSet.h"

#include <cstring>
#include <new>

namespace {

// Index 13 gives 1 << 5, or 0x20, which applies to byte 13 / 8 = 1.
uint8_t Mask(uint32_t index) { return static_cast<uint8_t>(1u << (index % 8)); }

}  // namespace

BitSet::BitSet(uint32_t bitCount) { Resize(bitCount); }

BitSet::~BitSet() { Free(); }

uint8_t BitSet::Resize(uint32_t bitCount) {
    if (bitCount == 0) return kZeroSize;
    // Freeing first means a failed allocation leaves an empty set, for which InRange refuses every
    // index.
    Free();
    const uint32_t bytes = ByteCountFor(bitCount);
    data = new (std::nothrow) uint8_t[bytes];
    if (!data) return kNoMemory;
    byteCount = bytes;
    std::memset(data, 0, bytes);
    return kDone;
}

uint8_t BitSet::Set(uint32_t index) {
    if (!InRange(index)) return kOutOfRange;
    data[index / 8] |= Mask(index);
    return kDone;
}

uint8_t BitSet::Clear(uint32_t index) {
    if (!InRange(index)) return kOutOfRange;
    data[index / 8] &= static_cast<uint8_t>(~Mask(index));
    return kDone;
}

uint8_t BitSet::Test(uint32_t index) const {
    if (!InRange(index)) return kOutOfRange;
    return (data[index / 8] & Mask(index)) ? 1 : 0;
}

// Compares with 1 because Test also returns the non-zero kOutOfRange.
bool BitSet::IsSet(uint32_t index) const { return Test(index) == 1; }

void BitSet::Free() {
    delete[] data;
    data = nullptr;
    byteCount = 0;
}
