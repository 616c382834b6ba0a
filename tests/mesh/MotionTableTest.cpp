/*
 * Checks how a motion number is turned into a mesh and one of its segments, and how playing it
 * restarts the controller. A table has to be given its size by Init, then filled by SetEntry,
 * before Play can succeed. Play tells its failures apart: -1 for a number out of range, -2 for an
 * empty entry and -3 for a segment that no longer exists. The fake controller's log shows whether
 * a restart took place.
 */
#include "MotionTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimatedMesh.h"
#include "FakeAnimationController.h"
#include "MotionSegments.h"

using ::testing::ElementsAre;

namespace {

// A detached mesh with a fake controller and a clip of three segments (tick 0.008).
class MotionTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        segments.Init(3, 0.008);
        segments.SetSegment(0, 0, 60, 0);
        segments.SetSegment(1, 10, 50, 1);
        segments.SetSegment(2, 50, 70, 0);
        // The mesh is declared after the controller and the segments, so it is destroyed while
        // both pointers are still valid.
        mesh.controller = &controller;
        mesh.segments = &segments;
    }

    MotionSegments segments;
    FakeAnimationController controller;
    AnimatedMesh mesh{nullptr};
    MotionTable table;
};

TEST_F(MotionTableTest, InitRefusesZeroMotions) {
    EXPECT_EQ(table.Init(0), -2);
    EXPECT_EQ(table.count, 0u);
    EXPECT_EQ(table.meshes, nullptr);

    ASSERT_EQ(table.Init(2), 0);
    // A refused Init must leave the existing table as it was, so the count stays 2.
    EXPECT_EQ(table.Init(0), -2);
    EXPECT_EQ(table.count, 2u);
}

TEST_F(MotionTableTest, InitMakesEmptyEntries) {
    ASSERT_EQ(table.Init(4), 0);
    EXPECT_EQ(table.count, 4u);
    EXPECT_EQ(table.current, 0u);
    ASSERT_NE(table.segmentIndices, nullptr);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(table.meshes[i], nullptr);
    // Motion 0 is current after Init but has no mesh yet, hence -2 and not the out-of-range -1.
    EXPECT_EQ(table.Play(0), -2);
}

TEST_F(MotionTableTest, PlayOutOfRangeRestartsNothing) {
    ASSERT_EQ(table.Init(2), 0);
    table.SetEntry(0, &mesh, 0);
    EXPECT_EQ(table.Play(2), -1);
    EXPECT_EQ(table.Play(100), -1);
    EXPECT_EQ(table.current, 0u);
    EXPECT_TRUE(controller.log.empty());
}

TEST_F(MotionTableTest, SetEntryRefusesWhatCannotPlay) {
    AnimatedMesh withoutSegments(nullptr);
    ASSERT_EQ(table.Init(2), 0);
    struct Case {
        uint32_t index;
        AnimatedMesh* entryMesh;
        uint32_t segment;
    };
    const Case cases[] = {
        {0, &mesh, 3},             // segment index equal to the segment count
        {0, nullptr, 0},           // no mesh
        {0, &withoutSegments, 0},  // mesh without a segment table
        {2, &mesh, 0},             // motion index equal to the count
    };
    // SetEntry is refused silently here, so both entries are checked after every case to show that
    // nothing was stored, in the wrong place either.
    for (const Case& c : cases) {
        table.SetEntry(c.index, c.entryMesh, c.segment);
        EXPECT_EQ(table.meshes[0], nullptr);
        EXPECT_EQ(table.meshes[1], nullptr);
    }
    EXPECT_EQ(table.Play(0), -2);
}

TEST_F(MotionTableTest, SetEntryOnEmptyTableChangesNothing) {
    table.SetEntry(0, &mesh, 0);
    EXPECT_EQ(table.meshes, nullptr);
    // Without Init the count is 0, so even motion 0 is out of range.
    EXPECT_EQ(table.Play(0), -1);
}

TEST_F(MotionTableTest, PlaySelectsTheSegmentAndRestartsAtItsStart) {
    ASSERT_EQ(table.Init(3), 0);
    table.SetEntry(1, &mesh, 1);
    table.SetEntry(2, &mesh, 2);

    ASSERT_EQ(table.Play(1), 0);
    EXPECT_EQ(table.current, 1u);
    EXPECT_EQ(segments.current, 1u);
    // Drops the calls of the first Play, so that the log below holds those of the second alone.
    controller.log.clear();

    ASSERT_EQ(table.Play(2), 0);
    EXPECT_EQ(table.current, 2u);
    EXPECT_EQ(segments.current, 2u);
    // Segment 2 starts at tick 50, and 50 * 0.008 = 0.4 seconds. The time is zeroed first, so the
    // advance lands exactly on the start wherever the last motion stopped.
    EXPECT_THAT(controller.log, ElementsAre("track 0 0.000000", "reset", "advance 0.400000"));
    EXPECT_DOUBLE_EQ(controller.time, 50 * 0.008);
}

TEST_F(MotionTableTest, PlayingTheCurrentMotionAgainStartsItOver) {
    ASSERT_EQ(table.Init(2), 0);
    table.SetEntry(1, &mesh, 1);
    ASSERT_EQ(table.Play(1), 0);
    // Pretends that the motion has been running. Playing it again must clear the play count and
    // return to tick 10, which is 0.08 seconds.
    controller.time = 0.3;
    segments.playCount = 5;

    ASSERT_EQ(table.Play(1), 0);
    EXPECT_EQ(segments.playCount, 0u);
    EXPECT_DOUBLE_EQ(controller.time, 10 * 0.008);
}

TEST_F(MotionTableTest, PlayWithSegmentGoneKeepsTheCurrentMotion) {
    ASSERT_EQ(table.Init(2), 0);
    table.SetEntry(1, &mesh, 2);
    // The entry was valid when it was set, so Play has to check the segment again when it runs.
    mesh.segments = nullptr;
    EXPECT_EQ(table.Play(1), -3);

    MotionSegments shorter;
    // With one segment in the table, the stored index 2 is now past the end.
    shorter.Init(1, 0.008);
    mesh.segments = &shorter;
    EXPECT_EQ(table.Play(1), -3);
    EXPECT_EQ(table.current, 0u);
    EXPECT_TRUE(controller.log.empty());
}

TEST_F(MotionTableTest, SecondInitEmptiesEveryEntry) {
    ASSERT_EQ(table.Init(2), 0);
    table.SetEntry(1, &mesh, 0);
    ASSERT_EQ(table.Play(1), 0);

    ASSERT_EQ(table.Init(3), 0);
    EXPECT_EQ(table.current, 0u);
    EXPECT_EQ(table.count, 3u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(table.meshes[i], nullptr);
}

TEST_F(MotionTableTest, PlayOnMeshWithoutControllerStillSwitches) {
    AnimatedMesh still(nullptr);
    still.segments = &segments;
    ASSERT_EQ(table.Init(2), 0);
    table.SetEntry(1, &still, 2);
    // With no controller there is no time to restart, but the motion and its segment are still
    // selected and the call succeeds.
    EXPECT_EQ(table.Play(1), 0);
    EXPECT_EQ(table.current, 1u);
    EXPECT_EQ(segments.current, 2u);
}

}  // namespace
