/*
 * Steps the movement animation of one fighter frame by frame and checks which motion starts on
 * which frame. The fixture ties four motions to four segments of one mesh, and RunFrames turns
 * each character of a string into action bits, calls Animate once and notes any motion that was
 * selected. Movement states, the fighter's counter and the frame number carry over from one
 * RunFrames call to the next, so a test can stop halfway, look at the states and go on. The
 * remaining tests take away the playable model and check that the states still advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "AnimatedMesh.h"
#include "BattleFixture.h"
#include "ModelObject.h"
#include "MotionSegments.h"
#include "MotionTable.h"

namespace {

using Bits = std::vector<uint32_t>;
using Plays = std::vector<std::pair<int, uint32_t>>;  // (frame, motion)

// A selection sets the play count to 0, so this value can only survive a frame on which nothing
// was played.
constexpr uint32_t kNotPlayed = 0xFFFFFFFF;

// A fighter whose model plays motion k as segment k of one mesh; a play is seen as the
// segment's play count cleared by the selection.
class AnimateFixture : public BattleFixture {
protected:
    AnimateFixture() {
        segments.Init(4, 0.008);
        for (uint32_t s = 0; s < 4; ++s) {
            segments.SetSegment(s, 10.0 * s, 10.0 * s + 9.0, 0);
        }
        mesh.segments = &segments;
        table.Init(4);
        for (uint32_t m = 0; m < 4; ++m) {
            // Motion and segment numbers are equal, so table.current also tells which segment was
            // selected.
            table.SetEntry(m, &mesh, m);
        }
        fighter.model = &model;
        // Marks the model as borrowed; with 0 here Animate plays nothing, as the Owned case below
        // shows.
        fighter.modelRef = 1;
    }

    // Runs one Animate per character: '.' nothing, 'U' up, 'Z' up and spread, 'X' up and fan,
    // 'T' a turn. Returns the motions played.
    Plays RunFrames(const std::string& frames) {
        Plays plays;
        for (size_t i = 0; i < frames.size(); ++i) {
            // Removes the actions of the previous character, so each frame sees just its own.
            ClearActions();
            switch (frames[i]) {
            case 'U': SetActions({ActionUp}); break;
            case 'Z': SetActions({ActionUp, ActionSpread}); break;
            case 'X': SetActions({ActionUp, ActionFan}); break;
            case 'T': SetActions({ActionTurnRight}); break;
            default: break;
            }
            // Has to be set again before every Animate, since a play on an earlier frame has
            // cleared it.
            segments.playCount = kNotPlayed;
            EXPECT_EQ(manager.Animate(), 0);
            if (segments.playCount != kNotPlayed) {
                // Frames count from 1 and run on across calls: after a call with 17 characters the
                // next one starts at frame 18.
                plays.emplace_back(static_cast<int>(frameBase + i + 1), table.current);
            }
        }
        frameBase += frames.size();
        return plays;
    }

    MotionSegments segments;
    AnimatedMesh mesh{nullptr};
    MotionTable table;
    ModelObject model{nullptr, nullptr, &table};
    size_t frameBase = 0;
};

struct AnimateCase {
    const char* name;
    std::string frames;
    Plays plays;
};

// gtest finds this by argument-dependent lookup and prints the case name instead of the raw bytes.
void PrintTo(const AnimateCase& c, std::ostream* os) { *os << c.name; }

class AnimateTest : public AnimateFixture, public ::testing::TestWithParam<AnimateCase> {};

TEST_P(AnimateTest, PlaysTheMotionsOfTheMovementStates) { EXPECT_EQ(RunFrames(GetParam().frames), GetParam().plays); }

// Long enough to reach the loop motion on frame 10 and stay in it for two more frames.
const std::string kWalk12(12, 'U');

// Motion 1 starts on frame 1 and gives way to 2 on frame 10; a release on frame 13 plays 3, and
// ten frames later, on 23, motion 0 follows. Walking again on frame 17 does not restart the
// counter, so motion 2 comes on 23, after six frames instead of nine. Stopping on 19 plays 0 at
// once, and again on 29 when the leftover move end runs out. A spread counts as standing still, so
// it ends a walk like a release, while a fan lets the walk go on.
INSTANTIATE_TEST_SUITE_P(
    Timing, AnimateTest,
    ::testing::Values(
        AnimateCase{"UpHeldThenReleased", kWalk12 + std::string(12, '.'), {{1, 1}, {10, 2}, {13, 3}, {23, 0}}},
        AnimateCase{"ReleasedDuringMoveStart", "UUUUU.....", {{1, 1}, {6, 0}}},
        AnimateCase{"StandingStill", "..........", {}}, AnimateCase{"SpreadWhileStepping", std::string(20, 'Z'), {}},
        AnimateCase{"SpreadDuringMoveLoop", kWalk12 + std::string(12, 'Z'), {{1, 1}, {10, 2}, {13, 3}, {23, 0}}},
        AnimateCase{"FanWhileWalking", std::string(12, 'X'), {{1, 1}, {10, 2}}},
        AnimateCase{"TurningIsNotMoving", "TTTTT", {}},
        AnimateCase{"WalkAgainDuringMoveEnd",
                    kWalk12 + "...." + std::string(8, 'U'),
                    {{1, 1}, {10, 2}, {13, 3}, {17, 1}, {23, 2}}},
        AnimateCase{"StopDuringLeftOverMoveStart",
                    kWalk12 + "....UU" + std::string(12, '.'),
                    {{1, 1}, {10, 2}, {13, 3}, {17, 1}, {19, 0}, {29, 0}}},
        AnimateCase{"StopDuringLeftOverMoveLoop",
                    kWalk12 + "...." + std::string(7, 'U') + std::string(11, '.'),
                    {{1, 1}, {10, 2}, {13, 3}, {17, 1}, {23, 2}, {24, 3}, {34, 0}}}),
    [](const ::testing::TestParamInfo<AnimateCase>& info) { return std::string(info.param.name); });

class AnimateStateTest : public AnimateFixture, public ::testing::Test {
protected:
    Bits States() const { return SetBits(fighter.state, StateIdle, StateMoveEnd); }
};

TEST_F(AnimateStateTest, StartsMovingFromRestWithCounterOne) {
    RunFrames("U");
    EXPECT_EQ(States(), (Bits{StateMoveStart}));
    EXPECT_EQ(fighter.counter, 1u);
}

TEST_F(AnimateStateTest, MoveEndStaysSetBesideTheNewMoveStates) {
    RunFrames(kWalk12 + "....U");
    EXPECT_EQ(States(), (Bits{StateMoveStart, StateMoveEnd}));
    // The release on frame 13 set the counter to 0, and frames 14 to 17 raised it to 4; the new
    // move start did not reset it.
    EXPECT_EQ(fighter.counter, 4u);
    // Six more frames take the counter from 4 to 10, where the loop state begins and the count
    // returns to 0.
    RunFrames("UUUUUU");
    EXPECT_EQ(States(), (Bits{StateMoveLoop, StateMoveEnd}));
    EXPECT_EQ(fighter.counter, 0u);
}

TEST_F(AnimateStateTest, BackToIdleSetsStateIdle) {
    // A release during move start goes straight to idle, without passing through move end.
    RunFrames("UU.");
    EXPECT_EQ(States(), (Bits{StateIdle}));
    EXPECT_EQ(fighter.counter, 0u);
}

enum class ModelKind { Owned, WithoutTable, WithShortTable };

struct ModelCase {
    const char* name;
    ModelKind kind;
};

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

class AnimateModelTest : public AnimateFixture, public ::testing::TestWithParam<ModelCase> {};

// Without a borrowed model with a motion table that holds the motion, the states still change.
TEST_P(AnimateModelTest, StatesChangeWithoutAPlayableMotion) {
    ModelObject bare{nullptr, nullptr, nullptr};
    MotionTable shortTable;
    // Holds motion 0 alone, so motions 1 and 2, which the walk asks for, are beyond its end.
    shortTable.Init(1);
    shortTable.SetEntry(0, &mesh, 0);
    ModelObject shortModel{nullptr, nullptr, &shortTable};
    switch (GetParam().kind) {
    case ModelKind::Owned: fighter.modelRef = 0; break;
    case ModelKind::WithoutTable: fighter.model = &bare; break;
    case ModelKind::WithShortTable: fighter.model = &shortModel; break;
    }
    // Ten frames would play motion 1 on frame 1 and motion 2 on frame 10 with the fixture's own
    // model.
    EXPECT_EQ(RunFrames(std::string(10, 'U')), Plays{});
    EXPECT_EQ(SetBits(fighter.state, StateIdle, StateMoveEnd), (Bits{StateMoveLoop}));
    EXPECT_EQ(fighter.counter, 0u);
    EXPECT_EQ(shortTable.current, 0u);
    EXPECT_EQ(table.current, 0u);
}

INSTANTIATE_TEST_SUITE_P(Models, AnimateModelTest,
                         ::testing::Values(ModelCase{"Owned", ModelKind::Owned},
                                           ModelCase{"WithoutTable", ModelKind::WithoutTable},
                                           ModelCase{"WithShortTable", ModelKind::WithShortTable}),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

TEST_F(AnimateStateTest, AFighterWithoutModelChangesStateAndPlaysNothing) {
    fighter.model = nullptr;
    fighter.modelRef = 0;
    EXPECT_EQ(RunFrames("UUUUUUUUUU"), Plays{});
    EXPECT_EQ(States(), (Bits{StateMoveLoop}));
}

}  // namespace
