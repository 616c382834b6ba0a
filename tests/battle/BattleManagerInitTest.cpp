/*
 * Checks how a battle manager is set up and how fighters enter its slots. Init makes an array of
 * empty slots and keeps pointers to the draw queue and shot list; a null for either is refused
 * before anything changes, and a later valid Init starts over with new slots. SetFighter works
 * only after Init, and it also points the fighter at the manager's shot list.
 */
#include <gtest/gtest.h>

#include <string>

#include "BattleManager.h"
#include "DrawQueue.h"
#include "Fighter.h"
#include "ShotList.h"

namespace {

class BattleManagerInitTest : public ::testing::Test {
protected:
    DrawQueue queue{4};
    ShotList list;
    ShotList otherList;
    Fighter fighter;
    BattleManager manager;
};

TEST_F(BattleManagerInitTest, StartsEmpty) {
    EXPECT_EQ(manager.count, 0u);
    EXPECT_EQ(manager.fighters, nullptr);
    EXPECT_EQ(manager.drawQueue, nullptr);
    EXPECT_EQ(manager.shotList, nullptr);
    // Before Init there are no slots, and both calls still return 0.
    EXPECT_EQ(manager.MapCommands(), 0);
    EXPECT_EQ(manager.Animate(), 0);
}

TEST_F(BattleManagerInitTest, MakesEmptySlotsAndKeepsTheQueueAndList) {
    ASSERT_EQ(manager.Init(2, &queue, &list), 0);
    EXPECT_EQ(manager.count, 2u);
    ASSERT_NE(manager.fighters, nullptr);
    EXPECT_EQ(manager.fighters[0], nullptr);
    EXPECT_EQ(manager.fighters[1], nullptr);
    EXPECT_EQ(manager.drawQueue, &queue);
    EXPECT_EQ(manager.shotList, &list);
}

// True passes a real object for that argument, false passes null.
struct NullCase {
    const char* name;
    bool queue;
    bool list;
};

void PrintTo(const NullCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface because the base is already a Test; TestWithParam would add a second
// one.
class BattleManagerNullInitTest : public BattleManagerInitTest, public ::testing::WithParamInterface<NullCase> {};

TEST_P(BattleManagerNullInitTest, ChangesNothing) {
    ASSERT_EQ(manager.Init(2, &queue, &list), 0);
    manager.SetFighter(1, &fighter);
    // Kept to show that a refused Init leaves the same array in place, not an equal new one.
    Fighter** slots = manager.fighters;

    DrawQueue otherQueue{4};
    // The count and any object passed differ from those of the first Init, so even a partial
    // update would show below.
    EXPECT_EQ(manager.Init(5, GetParam().queue ? &otherQueue : nullptr, GetParam().list ? &otherList : nullptr), -1);

    EXPECT_EQ(manager.count, 2u);
    EXPECT_EQ(manager.fighters, slots);
    EXPECT_EQ(manager.fighters[1], &fighter);
    EXPECT_EQ(manager.drawQueue, &queue);
    EXPECT_EQ(manager.shotList, &list);
}

INSTANTIATE_TEST_SUITE_P(Arguments, BattleManagerNullInitTest,
                         ::testing::Values(NullCase{"NoQueue", false, true}, NullCase{"NoList", true, false},
                                           NullCase{"Neither", false, false}),
                         [](const ::testing::TestParamInfo<NullCase>& info) { return std::string(info.param.name); });

TEST_F(BattleManagerInitTest, InitAgainGivesFreshEmptySlots) {
    manager.Init(2, &queue, &list);
    manager.SetFighter(0, &fighter);
    // The fighter set before must not reappear: all three slots are new, and the other list
    // replaces the first.
    ASSERT_EQ(manager.Init(3, &queue, &otherList), 0);
    EXPECT_EQ(manager.count, 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(manager.fighters[i], nullptr) << i;
    }
    EXPECT_EQ(manager.shotList, &otherList);
}

TEST_F(BattleManagerInitTest, SetFighterGivesTheFighterTheManagersShotList) {
    // Starts with another list, so the check below can only pass if SetFighter replaced it.
    fighter.Init(&otherList, nullptr);
    manager.Init(2, &queue, &list);
    manager.SetFighter(1, &fighter);
    EXPECT_EQ(manager.fighters[1], &fighter);
    EXPECT_EQ(manager.fighters[0], nullptr);
    EXPECT_EQ(fighter.shotList, &list);
}

TEST_F(BattleManagerInitTest, SetFighterIgnoresANullFighterAndSlotsBeyondTheCount) {
    fighter.Init(&otherList, nullptr);
    manager.SetFighter(0, &fighter);  // no slots yet
    EXPECT_EQ(fighter.shotList, &otherList);

    manager.Init(2, &queue, &list);
    // With two slots the valid indexes are 0 and 1, so 2 is the first one refused; the fighter's
    // list must stay as it was.
    manager.SetFighter(2, &fighter);
    EXPECT_EQ(fighter.shotList, &otherList);
    manager.SetFighter(0, &fighter);
    // A null does not empty a slot: the fighter set on the line before stays.
    manager.SetFighter(0, nullptr);
    EXPECT_EQ(manager.fighters[0], &fighter);
    EXPECT_EQ(manager.fighters[1], nullptr);
}

}  // namespace
