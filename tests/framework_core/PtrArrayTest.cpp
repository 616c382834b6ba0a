/*
 * Checks an array of plain pointers that starts with no slots, gets them from Resize and answers a
 * bad index with null rather than an error.
 */
#include "PtrArray.h"

#include <gtest/gtest.h>

namespace {

TEST(PtrArrayTest, NewArrayIsEmpty) {
    PtrArray array;
    EXPECT_EQ(array.count, 0u);
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(array.Get(0), nullptr);
    int x = 0;
    array.Set(0, &x);
    EXPECT_EQ(array.Get(0), nullptr);
}

TEST(PtrArrayTest, ResizeGivesNullSlotsAndRefusesZero) {
    int a = 0, b = 0;
    PtrArray array;
    ASSERT_EQ(array.Resize(1), 0);
    array.Set(0, &a);

    EXPECT_EQ(array.Resize(0), -1);
    EXPECT_EQ(array.count, 1u);
    EXPECT_EQ(array.Get(0), &a);

    // Resizing drops the stored pointers, even when the array grows: slot 0 held &a and reads null
    // afterwards.
    ASSERT_EQ(array.Resize(3), 0);
    EXPECT_EQ(array.count, 3u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(array.Get(i), nullptr) << i;
    array.Set(2, &b);
    EXPECT_EQ(array.Get(2), &b);
}

TEST(PtrArrayTest, SetAndGetIgnoreBadIndicesAndNull) {
    int a = 0, b = 0;
    PtrArray array;
    ASSERT_EQ(array.Resize(2), 0);
    array.Set(1, &a);
    // Storing null is ignored, so Set can't empty a slot; Resize does.
    array.Set(1, nullptr);
    EXPECT_EQ(array.Get(1), &a);
    array.Set(1, &b);
    EXPECT_EQ(array.Get(1), &b);
    for (uint32_t i : {2u, 3u, 4294967295u}) {
        array.Set(i, &a);
        EXPECT_EQ(array.Get(i), nullptr) << i;
    }
    EXPECT_EQ(array.Get(0), nullptr);
    EXPECT_EQ(array.Get(1), &b);
}

}  // namespace
