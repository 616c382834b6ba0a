// A growable array of single-bit flags addressed by number.
#pragma once

#include <cstdint>

class BitSet {
public:
    // Status codes of the bit operations.
    enum : uint8_t {
        kDone = 0,
        kNoMemory = 2,
        kZeroSize = 4,
        kOutOfRange = 5,
    };

    BitSet() = default;
    explicit BitSet(uint32_t bitCount);
    ~BitSet();
    BitSet(const BitSet&) = delete;
    BitSet& operator=(const BitSet&) = delete;

    // Replaces the buffer with one of ByteCountFor(bitCount) clear bytes; 0 keeps the old one.
    uint8_t Resize(uint32_t bitCount);
    uint8_t Set(uint32_t index);
    uint8_t Clear(uint32_t index);
    // 1 for a set bit, 0 for a clear one, kOutOfRange.
    uint8_t Test(uint32_t index) const;
    bool IsSet(uint32_t index) const;
    void Free();

    static uint32_t ByteCountFor(uint32_t n) { return n / 8 + 1; }
    bool InRange(uint32_t index) const { return byteCount >= ByteCountFor(index); }

private:
    uint8_t* data = nullptr;
    uint32_t byteCount = 0;
};
