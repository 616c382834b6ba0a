/*
 * Tests the opponent's script one call at a time, without a manager or a running battle.
 * StepOpponent picks a row by the global opponentStep, sets that row's command bits on the second
 * fighter, and moves to the next step once the fighter's position passes a limit. The limits are
 * mirrored according to playerIndex. The fixture points the globals at its own fighter and resets
 * them afterwards, and the tests read back the step and the bits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fighter.h"
#include "GameGlobals.h"
#include "Opponent.h"

namespace {

class OpponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fighter::Init is not called here, so the command set has to be made by hand before
        // StepOpponent can write to it.
        opponent.commands = new BitSet(Fighter::kCommandBits);
        // The player's slot stays null, so the tests also depend on the script leaving that
        // fighter alone.
        slots[0] = nullptr;
        slots[1] = &opponent;
        fighters = slots;
        opponentStep = 0;
        playerIndex = 0;
    }
    void TearDown() override {
        // The global points into this fixture's own array, which is destroyed after each test, so
        // it must not be left set.
        fighters = nullptr;
        opponentStep = 0;
        playerIndex = 0;
    }

    std::vector<uint32_t> SetCommands() const {
        std::vector<uint32_t> bits;
        // Collects the bits in rising order. The comparison with an expected list depends on
        // order, so those lists have to name their commands in bit order too.
        for (uint32_t bit = 0; bit < 16; ++bit) {
            if (opponent.commands->IsSet(bit)) {
                bits.push_back(bit);
            }
        }
        return bits;
    }

    Fighter opponent;
    Fighter* slots[2];
};

struct StepCase {
    const char* name;
    int player;
    int step;
    float x;
    float z;
    int nextStep;
    std::vector<uint32_t> commands;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class OpponentStepTest : public OpponentTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(OpponentStepTest, SetsTheStepsCommandsAndTestsItsThreshold) {
    const StepCase& c = GetParam();
    playerIndex = c.player;
    opponentStep = c.step;
    opponent.x = c.x;
    opponent.z = c.z;

    StepOpponent();

    // The limits are inclusive: for player 0 in step 0, x = 79.99 stays and x = 80 moves on to
    // step 1. The commands are those of the step the frame began with, even when it ends in that
    // frame.
    EXPECT_EQ(opponentStep, c.nextStep);
    EXPECT_EQ(SetCommands(), c.commands);
}

const std::vector<uint32_t> kLeftAndFire = {CommandSpread, CommandFan, CommandLeft};
const std::vector<uint32_t> kUp = {CommandUp};
const std::vector<uint32_t> kRight = {CommandRight};
const std::vector<uint32_t> kDownLeftAndFire = {CommandDown, CommandSpread, CommandFan, CommandLeft};
const std::vector<uint32_t> kTurnAndFire = {CommandTurnLeft, CommandSpread, CommandFan};

// For player 0 the route runs to x = 80, then z = -80, x = -80 and z = 30, after which step 4
// turns and fires without end, even at 1000. The cases on the wrong side show that the sign
// counts: -80 does not pass a limit of 80.
INSTANTIATE_TEST_SUITE_P(Script, OpponentStepTest,
                         ::testing::Values(
                             // Player on character A: the opponent starts at z = +40.
                             StepCase{"Player0Step0Short", 0, 0, 79.99f, 40.0f, 0, kLeftAndFire},
                             StepCase{"Player0Step0AtLimit", 0, 0, 80.0f, 40.0f, 1, kLeftAndFire},
                             StepCase{"Player0Step0WrongSide", 0, 0, -80.0f, 40.0f, 0, kLeftAndFire},
                             StepCase{"Player0Step1Short", 0, 1, 80.0f, -79.99f, 1, kUp},
                             StepCase{"Player0Step1AtLimit", 0, 1, 80.0f, -80.0f, 2, kUp},
                             StepCase{"Player0Step2Short", 0, 2, -79.99f, -80.0f, 2, kRight},
                             StepCase{"Player0Step2AtLimit", 0, 2, -80.0f, -80.0f, 3, kRight},
                             StepCase{"Player0Step3Short", 0, 3, -80.0f, 29.99f, 3, kDownLeftAndFire},
                             StepCase{"Player0Step3AtLimit", 0, 3, -80.0f, 30.0f, 4, kDownLeftAndFire},
                             StepCase{"Player0Step4Final", 0, 4, 1000.0f, 1000.0f, 4, kTurnAndFire},
                             // Player on character B: the opponent starts at z = -40 and every test is mirrored.
                             StepCase{"Player1Step0Short", 1, 0, -79.99f, -40.0f, 0, kLeftAndFire},
                             StepCase{"Player1Step0AtLimit", 1, 0, -80.0f, -40.0f, 1, kLeftAndFire},
                             StepCase{"Player1Step0WrongSide", 1, 0, 80.0f, -40.0f, 0, kLeftAndFire},
                             StepCase{"Player1Step1Short", 1, 1, -80.0f, 79.99f, 1, kUp},
                             StepCase{"Player1Step1AtLimit", 1, 1, -80.0f, 80.0f, 2, kUp},
                             StepCase{"Player1Step2Short", 1, 2, 79.99f, 80.0f, 2, kRight},
                             StepCase{"Player1Step2AtLimit", 1, 2, 80.0f, 80.0f, 3, kRight},
                             StepCase{"Player1Step3Short", 1, 3, 80.0f, -29.99f, 3, kDownLeftAndFire},
                             StepCase{"Player1Step3AtLimit", 1, 3, 80.0f, -30.0f, 4, kDownLeftAndFire},
                             StepCase{"Player1Step4Final", 1, 4, -1000.0f, -1000.0f, 4, kTurnAndFire},
                             // Past the last step nothing happens.
                             StepCase{"PastTheLastStep", 0, 5, 0.0f, 0.0f, 5, {}}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(OpponentTest, ANewStepActsFromTheNextFrameEvenWhenItsTestAlreadyHolds) {
    // Steps 0 and 1 both hold here, yet each frame passes one step and sets only its own row.
    opponent.x = 80.0f;
    opponent.z = -80.0f;

    StepOpponent();
    EXPECT_EQ(opponentStep, 1);
    EXPECT_EQ(SetCommands(), kLeftAndFire);

    // Empties the set between the two calls, so the second comparison sees only the bits of the
    // new step.
    opponent.commands->Resize(Fighter::kCommandBits);
    StepOpponent();
    EXPECT_EQ(opponentStep, 2);
    EXPECT_EQ(SetCommands(), kUp);
}

TEST_F(OpponentTest, LeavesTheCommandsForTheManagerToClear) {
    // A bit set beforehand must survive: StepOpponent only adds bits, so without clearing between
    // frames the commands of successive steps would pile up.
    opponent.commands->Set(CommandDown);
    StepOpponent();
    EXPECT_EQ(SetCommands(), (std::vector<uint32_t>{CommandDown, CommandSpread, CommandFan, CommandLeft}));
}

}  // namespace
