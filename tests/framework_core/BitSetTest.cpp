/*
 * Checks a bit set whose range is set by whole bytes rather than by the requested number of bits.
 * Set and Clear return 0 on success, Test returns the bit, and all three return 5 for an index
 * outside the buffer. Resize supplies the buffer and Free takes it away, after which every index
 * tried is refused until the next Resize.
 */
#include "BitSet.h"

#include <gtest/gtest.h>

namespace {

// The bits of byte k, read through Test.
unsigned ByteAt(const BitSet& set, uint32_t k) {
    unsigned value = 0;
    // Comparing with 1 keeps Test's 5 for an index outside the buffer from counting as a set bit.
    for (uint32_t bit = 0; bit < 8; ++bit)
        if (set.Test(k * 8 + bit) == 1) value |= 1u << bit;
    return value;
}

TEST(BitSetTest, EmptySetRefusesEveryBit) {
    BitSet set;
    EXPECT_EQ(set.Set(0), 5);
    EXPECT_EQ(set.Clear(0), 5);
    EXPECT_EQ(set.Test(0), 5);
    EXPECT_FALSE(set.IsSet(0));
    BitSet zero(0);
    EXPECT_EQ(zero.Set(0), 5);
}

TEST(BitSetTest, ByteCountFor) {
    struct Case {
        uint32_t bits, bytes;
    };
    // The count is bits / 8 + 1, so a multiple of 8 gets one byte more: 8 gives 2. The largest
    // value gives 536870911 + 1; adding 7 before dividing would wrap in 32 bits.
    for (const Case& c : {Case{7, 1}, Case{8, 2}, Case{12, 2}, Case{30, 4}, Case{0, 1}, Case{4294967295u, 536870912u}})
        EXPECT_EQ(BitSet::ByteCountFor(c.bits), c.bytes) << c.bits;
}

TEST(BitSetTest, EveryBitOfTheBufferIsInRange) {
    struct Case {
        uint32_t bits, firstOutside;
    };
    // Asking for 8 bits gives 2 bytes, hence 16 usable indexes, 0 to 15.
    for (const Case& c : {Case{7, 8}, Case{8, 16}, Case{12, 16}, Case{30, 32}}) {
        BitSet set(c.bits);
        for (uint32_t i = 0; i < c.firstOutside; ++i) {
            EXPECT_TRUE(set.InRange(i));
            EXPECT_EQ(set.Test(i), 0) << c.bits << " " << i;
            EXPECT_EQ(set.Set(i), 0) << c.bits << " " << i;
        }
        EXPECT_FALSE(set.InRange(c.firstOutside));
        EXPECT_EQ(set.Set(c.firstOutside), 5) << c.bits;
        EXPECT_EQ(set.Clear(c.firstOutside), 5) << c.bits;
        EXPECT_EQ(set.Test(c.firstOutside), 5) << c.bits;
    }
}

TEST(BitSetTest, HighestIndexDoesNotWrapAround) {
    BitSet set(12);
    // Adding 1 to the first index or 8 to the second wraps to 0 in 32 bits, which a careless range
    // check would accept.
    for (uint32_t i : {4294967295u, 4294967288u, 4294967289u}) {
        EXPECT_FALSE(set.InRange(i)) << i;
        EXPECT_EQ(set.Set(i), 5) << i;
        EXPECT_FALSE(set.IsSet(i)) << i;
    }
}

TEST(BitSetTest, HighestIndexFitsTheLargestBuffer) {
    BitSet set;
    // Takes a buffer of 512 MiB. The test stops here if that fails, as the later checks need it.
    ASSERT_EQ(set.Resize(4294967295u), 0);
    EXPECT_EQ(set.Set(4294967295u), 0);
    EXPECT_EQ(set.Test(4294967295u), 1);
    EXPECT_EQ(set.Test(4294967294u), 0);
    EXPECT_EQ(set.Clear(4294967295u), 0);
    EXPECT_FALSE(set.IsSet(4294967295u));
}

TEST(BitSetTest, SetAndClearTouchOnlyTheirBit) {
    BitSet set(30);
    // Bit 9 is bit 1 of byte 1, so that byte reads 2. With bits 8 and 15 added it is 1 + 2 + 0x80
    // = 0x83.
    EXPECT_EQ(set.Set(9), 0);
    EXPECT_EQ(ByteAt(set, 0), 0u);
    EXPECT_EQ(ByteAt(set, 1), 2u);
    EXPECT_EQ(set.Test(9), 1);
    EXPECT_TRUE(set.IsSet(9));
    EXPECT_EQ(set.Set(8), 0);
    EXPECT_EQ(set.Set(15), 0);
    EXPECT_EQ(set.Set(9), 0);  // setting twice keeps it set
    EXPECT_EQ(ByteAt(set, 1), 0x83u);
    EXPECT_EQ(set.Clear(9), 0);
    EXPECT_EQ(ByteAt(set, 1), 0x81u);
    EXPECT_EQ(set.Clear(8), 0);
    EXPECT_EQ(set.Clear(15), 0);
    EXPECT_EQ(set.Clear(15), 0);
    EXPECT_EQ(ByteAt(set, 1), 0u);
    EXPECT_EQ(set.Test(9), 0);
}

TEST(BitSetTest, ResizeStartsClearAndRefusesZero) {
    BitSet set(12);
    set.Set(3);
    // Zero is refused before anything changes, so the old two bytes and their contents remain.
    EXPECT_EQ(set.Resize(0), 4);
    EXPECT_TRUE(set.IsSet(3));  // unchanged
    EXPECT_TRUE(set.InRange(15));

    EXPECT_EQ(set.Resize(12), 0);  // same size: every bit clear again
    EXPECT_FALSE(set.IsSet(3));

    EXPECT_EQ(set.Resize(7), 0);  // shrinks
    EXPECT_EQ(set.Set(8), 5);

    set.Free();
    EXPECT_EQ(set.Set(0), 5);
    // One bit still takes a whole byte, so index 7 is valid.
    EXPECT_EQ(set.Resize(1), 0);
    EXPECT_EQ(set.Set(7), 0);
}

}  // namespace
