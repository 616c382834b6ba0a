/*
 * Checks how MapCommands turns a fighter's pending command bits into action bits. One call takes
 * at most one direction, joining a vertical and a horizontal arrow into a diagonal, and takes all
 * the other commands beside it. A command that was taken is cleared, while an arrow that lost to
 * its opposite stays pending for the next call. The table therefore maps every case twice, and the
 * tests after it cover a leftover arrow that meets a new one and slots that have nothing to map.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"

namespace {

using Bits = std::vector<uint32_t>;

// The action lists must ascend, because they are compared with the output of SetBits.
struct CommandCase {
    const char* name;
    Bits commands;
    Bits firstActions;   // after the first MapCommands
    Bits secondActions;  // after a second one with no new command
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class MapCommandsTest : public BattleFixture, public ::testing::TestWithParam<CommandCase> {};

TEST_P(MapCommandsTest, TakesOneDirectionAndEveryOtherCommand) {
    const CommandCase& c = GetParam();
    for (uint32_t bit : c.commands) {
        fighter.commands->Set(bit);
    }

    EXPECT_EQ(manager.MapCommands(), 0);
    EXPECT_EQ(Actions(), c.firstActions);

    // Without this the actions of the first call would still be set and hide what the second one
    // adds.
    ClearActions();
    manager.MapCommands();
    EXPECT_EQ(Actions(), c.secondActions);
    EXPECT_EQ(Commands(), Bits{}) << "every command has been taken after two frames";
}

// Up wins over down and left over... right when no diagonal fits, and the loser waits a frame.
// With all four arrows held, the first call takes up and right as one diagonal; down and left
// remain and form the second.
INSTANTIATE_TEST_SUITE_P(
    Rows, MapCommandsTest,
    ::testing::Values(
        CommandCase{"UpRight", {CommandUp, CommandRight}, {ActionUpRight}, {}},
        CommandCase{"UpLeft", {CommandUp, CommandLeft}, {ActionUpLeft}, {}},
        CommandCase{"DownRight", {CommandDown, CommandRight}, {ActionDownRight}, {}},
        CommandCase{"DownLeft", {CommandDown, CommandLeft}, {ActionDownLeft}, {}},
        CommandCase{"Up", {CommandUp}, {ActionUp}, {}}, CommandCase{"Down", {CommandDown}, {ActionDown}, {}},
        CommandCase{"Left", {CommandLeft}, {ActionLeft}, {}}, CommandCase{"Right", {CommandRight}, {ActionRight}, {}},
        CommandCase{"UpAndDownLeaveDownPending", {CommandUp, CommandDown}, {ActionUp}, {ActionDown}},
        CommandCase{"LeftAndRightLeaveRightPending", {CommandLeft, CommandRight}, {ActionLeft}, {ActionRight}},
        CommandCase{"AllArrowsLeaveDownLeftPending",
                    {CommandUp, CommandDown, CommandLeft, CommandRight},
                    {ActionUpRight},
                    {ActionDownLeft}},
        CommandCase{"TurnsTogether", {CommandTurnRight, CommandTurnLeft}, {ActionTurnRight, ActionTurnLeft}, {}},
        CommandCase{"FireTogether", {CommandSpread, CommandFan}, {ActionSpread, ActionFan}, {}},
        CommandCase{"UnboundCommands", {6, 7, 10, 11}, {12, 15, 16, 17}, {}},
        CommandCase{"DirectionBesideTheOthers",
                    {CommandDown, CommandRight, CommandTurnLeft, CommandSpread},
                    {ActionDownRight, ActionTurnLeft, ActionSpread},
                    {}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

class MapCommandsFixture : public BattleFixture, public ::testing::Test {};

TEST_F(MapCommandsFixture, APendingRightJoinsALaterUp) {
    // Left is taken first and right stays pending, so the later up finds it and the two become one
    // diagonal.
    SetCommands({CommandLeft, CommandRight});
    manager.MapCommands();
    ClearActions();
    SetCommands({CommandUp});
    manager.MapCommands();
    EXPECT_EQ(Actions(), (Bits{ActionUpRight}));
    EXPECT_EQ(Commands(), Bits{});
}

TEST_F(MapCommandsFixture, SkipsAFighterWithoutCommandsAndEmptySlots) {
    Fighter bare;
    BattleManager two;
    two.Init(3, &queue, &list);
    two.SetFighter(0, &bare);
    // The usable fighter sits in the last slot, behind one without commands and an empty one, so
    // the loop must pass over both to reach it.
    two.SetFighter(2, &fighter);
    SetCommands({CommandUp});

    EXPECT_EQ(two.MapCommands(), 0);
    EXPECT_EQ(SetBits(bare.state, 0, 31), Bits{});
    EXPECT_EQ(Actions(), (Bits{ActionUp}));
}

}  // namespace
