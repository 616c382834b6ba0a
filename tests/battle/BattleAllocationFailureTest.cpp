// The battle classes when memory runs out: the allocation functions are made to fail on request.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "BattleManager.h"
#include "BoardObject.h"
#include "DrawQueue.h"
#include "Fighter.h"
#include "Shot.h"
#include "ShotList.h"
#include "ShotSpawner.h"
#include "TextureRegion.h"

namespace {

// The next `remaining` allocations of `size` bytes (of any size for 0) fail.
struct FailPlan {
    std::size_t size = 0;
    int remaining = 0;
};
// Shared by the replaced operators below and the tests, which arm it through Fail. While the count
// is 0, every request goes through to malloc.
FailPlan plan;

void* Allocate(std::size_t size) {
    // A request of another size passes without using up the count, so a plan for one class can
    // wait behind unrelated allocations.
    if (plan.remaining > 0 && (plan.size == 0 || plan.size == size)) {
        --plan.remaining;
        return nullptr;
    }
    // malloc(0) may return null, which a caller would take for a failure that no test planned.
    return std::malloc(size ? size : 1);
}

}  // namespace

// Released with free by the program's operator delete.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// Just the nothrow forms are replaced, so a plain new, as in NewShot, neither fails by the plan
// nor uses it up.
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

namespace {

class AllocationFailureTest : public ::testing::Test {
protected:
    // A failure left unspent by one test would otherwise hit the first matching allocation of the
    // next.
    void TearDown() override { plan = FailPlan{}; }

    static void Fail(std::size_t size, int count = 1) { plan = FailPlan{size, count}; }
    // Zero after a call shows that the planned failure really took place, so the checks that
    // follow look at the failure path.
    static int Unspent() { return plan.remaining; }

    // A shot with a billboard of its own.
    static Shot* NewShot() {
        Shot* shot = new Shot;
        shot->Init(new BoardObject(nullptr, nullptr, nullptr, 0.5f, 0.5f), 1.0f, 1.5f, 2.0f, 0.5f, 0.0f);
        return shot;
    }
};

// The first Init and its shot give the failing second Init something to lose: it must end with no
// array and both counts at 0, not with the old two slots.
TEST_F(AllocationFailureTest, AShotListWithoutSlotsHoldsNothing) {
    ShotList list;
    ASSERT_EQ(list.Init(2), 0);
    list.Add(NewShot());

    Fail(0);
    EXPECT_EQ(list.Init(4), -2);
    EXPECT_EQ(Unspent(), 0);
    EXPECT_EQ(list.capacity, 0u);
    EXPECT_EQ(list.used, 0u);
    EXPECT_EQ(list.slots, nullptr);

    list.Add(NewShot());  // destroyed at once
    EXPECT_EQ(list.used, 0u);
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_EQ(list.Remove(0), -1);
}

TEST_F(AllocationFailureTest, ASpawnerWithoutRegionArrayHasNoRegions) {
    ShotSpawner spawner;
    Fail(0);
    EXPECT_EQ(spawner.Init(2, nullptr, nullptr), -2);
    EXPECT_EQ(spawner.regionCount, 0u);
    EXPECT_EQ(spawner.regions, nullptr);
    // With regionCount at 0 even index 0 is out of range, so SetRegion has to leave the null array
    // alone.
    TextureRegion region(nullptr, 0, 0, 8, 8);
    spawner.SetRegion(0, &region);
    EXPECT_EQ(spawner.regions, nullptr);
}

TEST_F(AllocationFailureTest, AManagerWithoutFighterArrayStepsNobody) {
    DrawQueue queue{4};
    ShotList list;
    list.Init(4);
    Fighter fighter;
    fighter.Init(&list, nullptr);
    // Set up before Fail is called, because Fighter::Init makes a nothrow allocation of its own
    // for the command set and would spend the plan.
    fighter.commands->Set(CommandUp);
    BattleManager manager;

    Fail(0);
    EXPECT_EQ(manager.Init(2, &queue, &list), -2);
    EXPECT_EQ(manager.count, 0u);
    EXPECT_EQ(manager.fighters, nullptr);
    manager.SetFighter(0, &fighter);
    EXPECT_EQ(manager.MapCommands(), 0);
    EXPECT_EQ(manager.Animate(), 0);
    manager.Move();
    manager.Submit();
    // The command still pending and the action still unset show that MapCommands never reached the
    // fighter.
    EXPECT_TRUE(fighter.commands->IsSet(CommandUp));
    EXPECT_FALSE(fighter.state.IsSet(ActionUp));
}

TEST_F(AllocationFailureTest, AFighterWithoutCommandSetIsResetAndSkipped) {
    ShotList list;
    list.Init(4);
    Fighter fighter;
    // Nonzero on purpose, so that the zeros checked below can only come from the reset in Init.
    fighter.speed = 0.25f;
    fighter.z = 40.0f;

    Fail(sizeof(BitSet));
    EXPECT_EQ(fighter.Init(&list, nullptr), -1);
    EXPECT_EQ(Unspent(), 0);
    EXPECT_EQ(fighter.commands, nullptr);
    EXPECT_EQ(fighter.speed, 0.0f);
    EXPECT_EQ(fighter.z, 0.0f);

    DrawQueue queue{4};
    BattleManager manager;
    manager.Init(1, &queue, &list);
    manager.SetFighter(0, &fighter);
    EXPECT_EQ(manager.MapCommands(), 0);
    // All 32 bits are checked, so neither an action nor a movement state may appear on a fighter
    // whose command set is null.
    for (uint32_t bit = 0; bit < 32; ++bit) {
        EXPECT_FALSE(fighter.state.IsSet(bit)) << bit;
    }
}

TEST_F(AllocationFailureTest, AShotWhoseBillboardFailedIsStillAddedAndAges) {
    ShotList list;
    list.Init(8);
    ShotSpawner spawner;
    spawner.Init(2, nullptr, nullptr);

    // The count of 1 hits the billboard of the first shot; the two after it are made normally.
    Fail(sizeof(BoardObject));
    EXPECT_EQ(spawner.FireSpread(&list, 1.0f, 1.5f, 2.0f, 30.0f), 0);
    EXPECT_EQ(Unspent(), 0);

    ASSERT_EQ(list.used, 3u);
    Shot* bare = list.Get(0);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->model, nullptr);
    EXPECT_EQ(bare->x, 0.0f);
    EXPECT_EQ(bare->y, 0.0f);
    EXPECT_EQ(bare->z, 0.0f);
    EXPECT_EQ(bare->speed, 0.0f);
    EXPECT_EQ(bare->angle, 0.0f);
    for (uint32_t i = 1; i < 3; ++i) {
        ASSERT_NE(list.Get(i), nullptr);
        EXPECT_NE(list.Get(i)->model, nullptr) << i;
    }
    // The spread was fired at 30, so the surviving shots lie 15 to either side: 30 + 15 = 45 and
    // 30 - 15 = 15. The bare shot keeps angle 0 because its values were never filled in.
    EXPECT_EQ(list.Get(1)->angle, 45.0f);
    EXPECT_EQ(list.Get(2)->angle, 15.0f);

    EXPECT_EQ(bare->Update(), 0);
    EXPECT_EQ(bare->counter, 1u);
    DrawQueue queue{8};
    BattleManager manager;
    manager.Init(1, &queue, &list);
    manager.Submit();  // the bare shot is skipped
    // The shot checked comes after the bare one, since a null model must not end the loop over the
    // list.
    EXPECT_EQ(static_cast<BoardObject*>(list.Get(1)->model)->billboard, 1);
}

TEST_F(AllocationFailureTest, AShotThatCannotBeMadeIsNotAddedAndItsBillboardIsFreed) {
    ShotList list;
    list.Init(16);
    ShotSpawner spawner;
    spawner.Init(2, nullptr, nullptr);

    Fail(sizeof(Shot));
    EXPECT_EQ(spawner.FireFan(&list, 0.0f, 1.5f, 0.0f, 0.0f), 0);
    EXPECT_EQ(Unspent(), 0);

    // The first shot is missing; its billboard is gone with it (the leak checker would see it).
    ASSERT_EQ(list.used, 9u);
    for (uint32_t i = 0; i < 9; ++i) {
        ASSERT_NE(list.Get(i), nullptr);
        EXPECT_NE(list.Get(i)->model, nullptr);
        // Neighbours are 18 apart, so the missing first shot belonged at -90 and the remaining
        // nine run from -72 to 72.
        EXPECT_FLOAT_EQ(list.Get(i)->angle, -72.0f + 18.0f * i) << i;
    }
}

}  // namespace
