/*
 * Checks what one call of Move does with a fighter's action bits: step, turn, face, fire and
 * finally clear them. The fixture puts a mock in place of the spawner, so shots are seen as calls
 * with their position and angle and none are made. A table covers movement and facing, and the
 * tests after it cover firing, where a cooldown kept in the fighter decides on which frames a held
 * action fires. That cooldown lives on between calls of Move, whereas the action bits have to be
 * set again for each frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BattleFixture.h"
#include "ShotSpawner.h"

namespace {

using ::testing::_;
using ::testing::FloatEq;
using ::testing::InSequence;
using ::testing::Return;
using Bits = std::vector<uint32_t>;

class MockSpawner : public ShotSpawner {
public:
    MOCK_METHOD(int, FireSpread, (ShotList*, float, float, float, float), (override));
    MOCK_METHOD(int, FireFan, (ShotList*, float, float, float, float), (override));
};

class MoveFixture : public BattleFixture {
protected:
    MoveFixture() {
        // Assigned directly because the base fixture passed a null spawner to Fighter::Init.
        fighter.spawner = &spawner;
        fighter.speed = 0.25f;
        // Half the normal speed, so the expected position tells which of the two was used.
        fighter.slowSpeed = 0.125f;
        fighter.turnRate = 0.7f;
        // The mock is a NiceMock, so a step case that also fires gets this 0 without a warning
        // about an unexpected call.
        ON_CALL(spawner, FireSpread).WillByDefault(Return(0));
        ON_CALL(spawner, FireFan).WillByDefault(Return(0));
    }

    ::testing::NiceMock<MockSpawner> spawner;
};

struct StepCase {
    const char* name;
    Bits actions;
    float angle;
    float facing;
    float x, z;  // expected position
    float endAngle;
    float endFacing;
    // Rows that leave this out start ready to fire.
    uint32_t fanCooldown = 0;  // at the start; above 0 the fan only cools
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class MoveStepTest : public MoveFixture, public ::testing::TestWithParam<StepCase> {};

TEST_P(MoveStepTest, StepsTurnsAndFaces) {
    const StepCase& c = GetParam();
    fighter.angle = c.angle;
    fighter.facing = c.facing;
    fighter.fanCooldown = c.fanCooldown;
    for (uint32_t bit : c.actions) {
        fighter.state.Set(bit);
    }

    manager.Move();

    // Positions come from sines and cosines, so they are compared within a tolerance rather than
    // exactly.
    EXPECT_NEAR(fighter.x, c.x, 1e-4);
    EXPECT_FLOAT_EQ(fighter.y, 0.0f);
    EXPECT_NEAR(fighter.z, c.z, 1e-4);
    EXPECT_NEAR(fighter.angle, c.endAngle, 1e-5);
    EXPECT_NEAR(fighter.facing, c.endFacing, 1e-5);
    EXPECT_EQ(Actions(), Bits{}) << "every action is cleared";
}

constexpr float kDiagonal = 0.1767767f;  // 0.25 * sin 45
// The step along an angle of 0.7 degrees: x is about -0.00305 and z about -0.24998. The z differs
// from a plain -0.25 by less than the tolerance of 1e-4, so x is what shows that the turn came
// first.
const float kTurnX = -0.25f * std::sin(0.7f * 3.14159265f / 180.0f);
const float kTurnZ = -0.25f * std::cos(0.7f * 3.14159265f / 180.0f);

// At angle 0, up steps towards -z and right towards -x; facing becomes the angle plus the
// direction's offset, such as 90 for right. A straight step follows the turn, but a diagonal one
// precedes it and its facing still gains the turn: 45 + 0.7 = 45.7. Opposite turns cancel. With a
// fire action the step is halved, even when the fan merely cools, and then only a turn changes the
// facing: 10 - 0.7 = 9.3.
INSTANTIATE_TEST_SUITE_P(
    Steps, MoveStepTest,
    ::testing::Values(
        StepCase{"Up", {ActionUp}, 0, 10, 0, -0.25f, 0, 0}, StepCase{"Down", {ActionDown}, 0, 10, 0, 0.25f, 0, -180},
        StepCase{"Right", {ActionRight}, 0, 10, -0.25f, 0, 0, 90},
        StepCase{"Left", {ActionLeft}, 0, 10, 0.25f, 0, 0, -90},
        StepCase{"UpRight", {ActionUpRight}, 0, 10, -kDiagonal, -kDiagonal, 0, 45},
        StepCase{"UpLeft", {ActionUpLeft}, 0, 10, kDiagonal, -kDiagonal, 0, -45},
        StepCase{"DownRight", {ActionDownRight}, 0, 10, -kDiagonal, kDiagonal, 0, 135},
        StepCase{"DownLeft", {ActionDownLeft}, 0, 10, kDiagonal, kDiagonal, 0, -135},
        StepCase{"UpFacingSouth", {ActionUp}, 180, 0, 0, 0.25f, 180, 180},
        StepCase{"DownFacingSouth", {ActionDown}, 180, 0, 0, -0.25f, 180, 0},
        StepCase{"StraightStepAfterTheTurn", {ActionUp, ActionTurnRight}, 0, 0, kTurnX, kTurnZ, 0.7f, 0.7f},
        StepCase{
            "DiagonalStepBeforeTheTurn", {ActionUpRight, ActionTurnRight}, 0, 0, -kDiagonal, -kDiagonal, 0.7f, 45.7f},
        StepCase{"TurnLeft", {ActionTurnLeft}, 0, 30, 0, 0, -0.7f, 29.3f},
        StepCase{"BothTurns", {ActionTurnRight, ActionTurnLeft}, 20, 30, 0, 0, 20, 30},
        StepCase{"SlowStepWhileFiring", {ActionUp, ActionFan}, 0, 10, 0, -0.125f, 0, 0},
        // A fire action that only cools still makes the step slow and leaves the facing alone.
        StepCase{"RightWhileCooling", {ActionRight, ActionFan}, 0, 10, -0.125f, 0, 0, 10, 3},
        StepCase{"DownLeftWhileCooling", {ActionDownLeft, ActionFan}, 0, 10, 0.0883883f, 0.0883883f, 0, 10, 3},
        StepCase{
            "TurnWhileCooling", {ActionUp, ActionTurnLeft, ActionFan}, 0, 10, -kTurnX / 2, kTurnZ / 2, -0.7f, 9.3f, 3},
        StepCase{"UnboundActionsOnlyCleared", {12, 15, 16, 17}, 0, 10, 0, 0, 0, 10}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

class MoveFireTest : public MoveFixture, public ::testing::Test {
protected:
    // Holds one fire action for n frames; returns the frames on which it fired.
    std::vector<int> Hold(uint32_t action, int n) {
        std::vector<int> fired;
        for (int frame = 1; frame <= n; ++frame) {
            // Reset on each frame, so a shot is credited to the frame that fired it.
            shots = 0;
            // Move clears the actions, so a held key has to be set anew before each call.
            fighter.state.Set(action);
            manager.Move();
            if (shots) {
                fired.push_back(frame);
            }
        }
        return fired;
    }

    // Call this before Hold, which otherwise sees no shots. The later ON_CALL takes precedence
    // over the fixture's.
    void CountShots() {
        ON_CALL(spawner, FireSpread).WillByDefault([this](ShotList*, float, float, float, float) {
            ++shots;
            return 0;
        });
        ON_CALL(spawner, FireFan).WillByDefault([this](ShotList*, float, float, float, float) {
            ++shots;
            return 0;
        });
    }

    int shots = 0;
};

TEST_F(MoveFireTest, FiresASpreadFromTheSteppedPositionAndFacesTheAngle) {
    fighter.facing = 10.0f;
    fighter.state.Set(ActionUp);
    fighter.state.Set(ActionSpread);
    // The z of -0.125 is the slow step made earlier in the same Move, so the shot starts from the
    // new position.
    EXPECT_CALL(spawner, FireSpread(&list, FloatEq(0.0f), FloatEq(1.5f), FloatEq(-0.125f), FloatEq(0.0f)));
    EXPECT_CALL(spawner, FireFan).Times(0);

    manager.Move();

    EXPECT_FLOAT_EQ(fighter.facing, 0.0f);
    EXPECT_EQ(fighter.spreadCooldown, 5u);
}

TEST_F(MoveFireTest, FiresAlongTheAngleNotTheFacing) {
    fighter.x = 3.0f;
    // The shot's height is 1.5 here as well as for a fighter at y 0, so the fighter's own y does
    // not enter it.
    fighter.y = 7.0f;
    fighter.z = 4.0f;
    fighter.angle = 180.0f;
    fighter.facing = 45.0f;
    fighter.state.Set(ActionFan);
    EXPECT_CALL(spawner, FireFan(&list, FloatEq(3.0f), FloatEq(1.5f), FloatEq(4.0f), FloatEq(180.0f)));

    manager.Move();

    EXPECT_FLOAT_EQ(fighter.facing, 180.0f);
    EXPECT_EQ(fighter.fanCooldown, 30u);
}

TEST_F(MoveFireTest, SpreadGoesBeforeFan) {
    // Makes the two expectations ordered; without it either call could come first and the test
    // would pass.
    InSequence order;
    EXPECT_CALL(spawner, FireSpread);
    EXPECT_CALL(spawner, FireFan);
    fighter.state.Set(ActionSpread);
    fighter.state.Set(ActionFan);
    manager.Move();
}

TEST_F(MoveFireTest, ACoolingSpreadOnlyCountsDown) {
    fighter.spreadCooldown = 3;
    fighter.facing = 10.0f;
    fighter.state.Set(ActionSpread);
    EXPECT_CALL(spawner, FireSpread).Times(0);

    manager.Move();

    EXPECT_EQ(fighter.spreadCooldown, 2u);
    // Only a real shot turns the fighter to its angle, so the facing stays at 10.
    EXPECT_FLOAT_EQ(fighter.facing, 10.0f);
}

TEST_F(MoveFireTest, HeldSpreadFiresEverySixFrames) {
    CountShots();
    // Frame 1 fires and sets the cooldown to 5, frames 2 to 6 count it down to 0, and frame 7
    // fires again.
    EXPECT_EQ(Hold(ActionSpread, 19), (std::vector<int>{1, 7, 13, 19}));
}

TEST_F(MoveFireTest, HeldFanFiresEveryThirtyOneFrames) {
    CountShots();
    // The fan's cooldown is 30: frames 2 to 31 count it down and frame 32 fires.
    EXPECT_EQ(Hold(ActionFan, 63), (std::vector<int>{1, 32, 63}));
}

TEST_F(MoveFireTest, AReleasedKeyFreezesTheCount) {
    CountShots();
    // Frame 1 fires and leaves 5, and frames 2 and 3 bring it down to 3.
    Hold(ActionSpread, 3);
    manager.Move();  // a frame without the key
    EXPECT_EQ(fighter.spreadCooldown, 3u);
    // The count resumes at 3, reaches 0 on the third frame and lets the fourth one fire.
    EXPECT_EQ(Hold(ActionSpread, 4), (std::vector<int>{4}));
}

TEST_F(MoveFireTest, WithoutSpawnerNothingIsFired) {
    // With no spawner the facing must stay too, though the action is still cleared.
    fighter.spawner = nullptr;
    fighter.facing = 10.0f;
    fighter.state.Set(ActionSpread);
    manager.Move();
    EXPECT_FLOAT_EQ(fighter.facing, 10.0f);
    EXPECT_EQ(Actions(), Bits{});
}

TEST_F(MoveFireTest, WithoutShotListTheSpawnerIsNotCalled) {
    // Cleared after the fixture's SetFighter, which would have set the manager's list again.
    fighter.shotList = nullptr;
    fighter.facing = 10.0f;
    fighter.state.Set(ActionSpread);
    fighter.state.Set(ActionFan);
    EXPECT_CALL(spawner, FireSpread).Times(0);
    EXPECT_CALL(spawner, FireFan).Times(0);
    manager.Move();
    EXPECT_FLOAT_EQ(fighter.facing, 10.0f);
    EXPECT_EQ(Actions(), Bits{});
}

TEST_F(MoveFireTest, EachFighterFiresIntoItsOwnListFromItsOwnPlace) {
    ::testing::NiceMock<MockSpawner> otherSpawner;
    ShotList otherList;
    Fighter other;
    other.Init(&otherList, &otherSpawner);
    other.SetPosition(5.0f, 0.0f, 6.0f);
    other.angle = 90.0f;
    BattleManager two;
    two.Init(2, &queue, &list);
    two.SetFighter(0, &fighter);
    // Replaces otherList with the manager's list, so both expectations name list; the fighters
    // differ in spawner, position and angle.
    two.SetFighter(1, &other);
    fighter.state.Set(ActionFan);
    other.state.Set(ActionFan);
    EXPECT_CALL(spawner, FireFan(&list, FloatEq(0.0f), FloatEq(1.5f), FloatEq(0.0f), FloatEq(0.0f)));
    EXPECT_CALL(otherSpawner, FireFan(&list, FloatEq(5.0f), FloatEq(1.5f), FloatEq(6.0f), FloatEq(90.0f)));

    two.Move();

    EXPECT_EQ(fighter.fanCooldown, 30u);
    EXPECT_EQ(other.fanCooldown, 30u);
}

}  // namespace
