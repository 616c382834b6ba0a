/*
 * Checks a table of motion segments whose start and end times are given in ticks and stored
 * multiplied by the tick length passed to Init. Init must come first, because it sets the segment
 * count that SetSegment and Select check their index against. Select and Restart also clear the
 * play count.
 */
#include "MotionSegments.h"

#include <gtest/gtest.h>

namespace {

TEST(MotionSegmentsTest, InitRefusesZero) {
    MotionSegments segments;
    EXPECT_EQ(segments.Init(0, 0.008), -1);
    EXPECT_EQ(segments.count, 0u);
    EXPECT_EQ(segments.tick, 0.0);
    EXPECT_EQ(segments.startTimes, nullptr);

    // A refused Init must also leave a working table as it was.
    ASSERT_EQ(segments.Init(2, 0.008), 0);
    EXPECT_EQ(segments.Init(0, 0.5), -1);
    EXPECT_EQ(segments.count, 2u);
    EXPECT_EQ(segments.tick, 0.008);
}

TEST(MotionSegmentsTest, SetSegmentStoresTimesInTicks) {
    MotionSegments segments;
    ASSERT_EQ(segments.Init(2, 0.008), 0);
    segments.SetSegment(0, 0, 0, 1);
    segments.SetSegment(1, 10, 50, 0);
    // Exact comparison works because the product is the same double multiplication; the decimal
    // literals below may differ in the last bit.
    EXPECT_EQ(segments.startTimes[1], 10 * 0.008);
    EXPECT_EQ(segments.endTimes[1], 50 * 0.008);
    EXPECT_DOUBLE_EQ(segments.startTimes[1], 0.08);
    EXPECT_DOUBLE_EQ(segments.endTimes[1], 0.4);
    EXPECT_EQ(segments.repeatCounts[1], 0u);
    EXPECT_EQ(segments.repeatCounts[0], 1u);

    segments.SetSegment(2, 1, 2, 3);  // beyond the count: nothing
    segments.SetSegment(4294967295u, 1, 2, 3);
    EXPECT_EQ(segments.startTimes[0], 0.0);
    EXPECT_EQ(segments.endTimes[1], 50 * 0.008);
}

TEST(MotionSegmentsTest, SelectAndRestart) {
    MotionSegments segments;
    // The count is 0 before Init, so even index 0 is refused.
    EXPECT_EQ(segments.Select(0), -1);
    ASSERT_EQ(segments.Init(3, 0.008), 0);
    EXPECT_EQ(segments.Select(2), 0);
    EXPECT_EQ(segments.current, 2u);
    segments.playCount = 4;

    EXPECT_EQ(segments.Select(3), -1);
    EXPECT_EQ(segments.current, 2u);
    EXPECT_EQ(segments.playCount, 4u);

    segments.Restart();
    EXPECT_EQ(segments.playCount, 0u);
    EXPECT_EQ(segments.current, 2u);

    segments.playCount = 2;
    EXPECT_EQ(segments.Select(0), 0);
    EXPECT_EQ(segments.current, 0u);
    EXPECT_EQ(segments.playCount, 0u);
}

TEST(MotionSegmentsTest, SecondInitStartsAfresh) {
    MotionSegments segments;
    ASSERT_EQ(segments.Init(3, 0.008), 0);
    segments.Select(2);
    segments.playCount = 5;
    ASSERT_EQ(segments.Init(1, 0.016), 0);
    EXPECT_EQ(segments.count, 1u);
    EXPECT_EQ(segments.current, 0u);
    EXPECT_EQ(segments.playCount, 0u);
    EXPECT_EQ(segments.tick, 0.016);
    // The new tick applies: 20 * 0.016 is 0.32.
    segments.SetSegment(0, 10, 20, 2);
    EXPECT_EQ(segments.endTimes[0], 20 * 0.016);
    EXPECT_EQ(segments.Select(1), -1);
}

}  // namespace
