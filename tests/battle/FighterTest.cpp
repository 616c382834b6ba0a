/*
 * Covers the life of a Fighter around Init: the state after construction, the refusal of a missing
 * shot list, the reset of a used fighter, and a second Init. Customise first fills the fields with
 * values other than zero, so a reset and an untouched field can be told apart.
 */
#include <gtest/gtest.h>

#include "Fighter.h"
#include "SceneObject.h"
#include "ShotList.h"
#include "ShotSpawner.h"

namespace {

class FighterTest : public ::testing::Test {
protected:
    void Customise() {
        fighter.speed = 0.25f;
        fighter.turnRate = 0.7f;
        fighter.slowSpeed = 0.125f;
        fighter.SetPosition(1.0f, 2.0f, 3.0f);
        fighter.angle = 180.0f;
        fighter.facing = 180.0f;
        fighter.spreadCooldown = 4;
        fighter.model = &model;
        fighter.modelRef = 1;
    }

    SceneObject model;
    ShotList list;
    ShotSpawner spawner;
    // Declared last, so it is destroyed first, while the model, list and spawner it points to
    // still exist.
    Fighter fighter;
};

TEST_F(FighterTest, StartsEmptyWithThirtyClearStateBits) {
    EXPECT_EQ(fighter.commands, nullptr);
    EXPECT_EQ(fighter.shotList, nullptr);
    // The state set accepts bits 0 to 31 and refuses 32, and the loop checks each accepted bit.
    EXPECT_TRUE(fighter.state.InRange(31));
    EXPECT_FALSE(fighter.state.InRange(32));
    for (uint32_t bit = 0; bit < 32; ++bit) {
        EXPECT_FALSE(fighter.state.IsSet(bit));
    }
}

TEST_F(FighterTest, InitWithoutShotListKeepsEverything) {
    Customise();
    // The missing list has to be noticed before anything is written: Init returns -1 and the
    // fighter keeps its values, still without a command set.
    EXPECT_EQ(fighter.Init(nullptr, &spawner), -1);
    EXPECT_FLOAT_EQ(fighter.speed, 0.25f);
    EXPECT_FLOAT_EQ(fighter.z, 3.0f);
    EXPECT_EQ(fighter.modelRef, 1);
    EXPECT_NE(fighter.model, nullptr);
    EXPECT_EQ(fighter.commands, nullptr);
}

TEST_F(FighterTest, InitZeroesTheFighterAndMakesTwelveCommandBits) {
    Customise();
    fighter.state.Set(ActionUp);
    ASSERT_EQ(fighter.Init(&list, &spawner), 0);

    EXPECT_FLOAT_EQ(fighter.speed, 0.0f);
    EXPECT_FLOAT_EQ(fighter.turnRate, 0.0f);
    EXPECT_FLOAT_EQ(fighter.slowSpeed, 0.0f);
    EXPECT_FLOAT_EQ(fighter.x, 0.0f);
    EXPECT_FLOAT_EQ(fighter.z, 0.0f);
    EXPECT_FLOAT_EQ(fighter.angle, 0.0f);
    EXPECT_FLOAT_EQ(fighter.facing, 0.0f);
    EXPECT_EQ(fighter.spreadCooldown, 0u);
    EXPECT_EQ(fighter.model, nullptr);
    EXPECT_EQ(fighter.modelRef, 0);
    EXPECT_FALSE(fighter.state.IsSet(ActionUp));
    // Init stores the pointers it is given, so the list and spawner have to outlive the fighter's
    // use of them.
    EXPECT_EQ(fighter.shotList, &list);
    EXPECT_EQ(fighter.spawner, &spawner);
    ASSERT_NE(fighter.commands, nullptr);
    // The command set answers for bits 0 to 15, the range that the opponent's tests read back.
    EXPECT_TRUE(fighter.commands->InRange(15));
    EXPECT_FALSE(fighter.commands->InRange(16));
}

TEST_F(FighterTest, InitAgainReplacesTheCommandSetAndAcceptsNoSpawner) {
    fighter.Init(&list, &spawner);
    fighter.commands->Set(CommandUp);
    // The spawner may be null, unlike the shot list, and a null replaces the earlier one. The
    // command set before gets a mark, which must be gone afterwards.
    ASSERT_EQ(fighter.Init(&list, nullptr), 0);
    EXPECT_FALSE(fighter.commands->IsSet(CommandUp));
    EXPECT_EQ(fighter.spawner, nullptr);
}

}  // namespace
