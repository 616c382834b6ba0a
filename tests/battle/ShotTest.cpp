/*
 * Checks how a shot flies and dies, how a shot list takes, refuses and destroys shots, and how a
 * spawner turns one call into several shots in such a list. The list owns the shots it is given,
 * and boards that count their own destruction show when it has destroyed one. That count is shared
 * by the tests, so the fixture sets it back to zero before each of its tests. The spawner fixture
 * works without a device; only the last test uses one, to see which texture region each pattern
 * draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardObject.h"
#include "Camera.h"
#include "Shot.h"
#include "ShotList.h"
#include "ShotSpawner.h"
#include "TestDevice.h"
#include "Texture.h"
#include "TextureRegion.h"

namespace {

// A billboard that counts its destructions.
class CountedBoard : public BoardObject {
public:
    CountedBoard() : BoardObject(nullptr, nullptr, nullptr, 0.5f, 0.5f) {}
    ~CountedBoard() override { ++destroyed; }
    // Static, because it is read after the boards themselves are gone. One board belongs to each
    // shot from NewShot, so the tests read it as the number of shots destroyed.
    static int destroyed;
};
int CountedBoard::destroyed = 0;

// Shot and board both come from the heap, so the result must go to a ShotList, which destroys it.
// The speed is 0.5 a step and the start is (0, 1.5, 0).
Shot* NewShot(float heading = 0.0f) {
    Shot* shot = new Shot;
    shot->Init(new CountedBoard, 0.0f, 1.5f, 0.0f, 0.5f, heading);
    return shot;
}

class ShotTest : public ::testing::Test {
protected:
    void SetUp() override { CountedBoard::destroyed = 0; }
};

// At heading 0 each step takes 0.5 off z, so 600 steps end at z = -300. The 601st Update neither
// moves nor counts: it only marks the shot dead, and it still returns 0.
TEST_F(ShotTest, FliesSixHundredStepsThenDies) {
    Shot* shot = NewShot();
    shot->Update();
    EXPECT_FLOAT_EQ(shot->x, 0.0f);
    EXPECT_FLOAT_EQ(shot->y, 1.5f);
    EXPECT_FLOAT_EQ(shot->z, -0.5f);
    EXPECT_EQ(shot->counter, 1u);

    // Starts at 1 because the first step is already done above, which makes 600 updates in all.
    for (int i = 1; i < 600; ++i) {
        EXPECT_EQ(shot->Update(), 0);
        ASSERT_FALSE(shot->state.IsSet(ShotDead));
    }
    EXPECT_NEAR(shot->z, -300.0f, 1e-3);
    EXPECT_EQ(shot->counter, 600u);

    EXPECT_EQ(shot->Update(), 0);
    EXPECT_TRUE(shot->state.IsSet(ShotDead));
    EXPECT_NEAR(shot->z, -300.0f, 1e-3);
    EXPECT_EQ(shot->counter, 600u);

    // The list is here only to take ownership: its destructor destroys the shot at the end of the
    // test.
    ShotList list;
    list.Init(1);
    list.Add(shot);
}

struct HeadingCase {
    const char* name;
    float heading;
    float x;
    float z;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of HeadingCase.
// Failure messages then show the name of the case instead of its bytes.
void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.name; }

class ShotHeadingTest : public ShotTest, public ::testing::WithParamInterface<HeadingCase> {};

// Every case starts at (1, 2, 3) and takes one step of 0.5. Heading 0 leads towards -z (3 to 2.5)
// and heading 90 towards -x (1 to 0.5); y stays the same. Shot and board live on the stack here,
// so they must not be given to a list.
TEST_P(ShotHeadingTest, StepsAlongItsForward) {
    Shot shot;
    CountedBoard board;
    shot.Init(&board, 1.0f, 2.0f, 3.0f, 0.5f, GetParam().heading);
    shot.Update();
    EXPECT_NEAR(shot.x, GetParam().x, 1e-6);
    EXPECT_FLOAT_EQ(shot.y, 2.0f);
    EXPECT_NEAR(shot.z, GetParam().z, 1e-6);
}

// The lambda makes the case name the end of the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Forward, ShotHeadingTest,
    ::testing::Values(HeadingCase{"North", 0.0f, 1.0f, 2.5f}, HeadingCase{"East", 90.0f, 0.5f, 3.0f},
                      HeadingCase{"South", 180.0f, 1.0f, 3.5f}, HeadingCase{"West", -90.0f, 1.5f, 3.0f}),
    [](const ::testing::TestParamInfo<HeadingCase>& info) { return std::string(info.param.name); });

TEST_F(ShotTest, InitWithoutBillboardChangesNothing) {
    Shot shot;
    EXPECT_EQ(shot.Init(nullptr, 1.0f, 2.0f, 3.0f, 0.5f, 10.0f), -1);
    EXPECT_EQ(shot.model, nullptr);
    EXPECT_FLOAT_EQ(shot.x, 0.0f);
    EXPECT_FLOAT_EQ(shot.speed, 0.0f);
}

TEST_F(ShotTest, ListFillsTheLowestEmptySlot) {
    ShotList list;
    ASSERT_EQ(list.Init(3), 0);
    Shot* a = NewShot();
    Shot* b = NewShot();
    list.Add(a);
    list.Add(b);
    EXPECT_EQ(list.Get(0), a);
    EXPECT_EQ(list.Get(1), b);

    EXPECT_EQ(list.Remove(0), 0);
    EXPECT_EQ(CountedBoard::destroyed, 1);
    EXPECT_EQ(list.Get(0), nullptr);
    // The count is of occupied slots, not of the highest index in use: slot 0 is empty here while
    // slot 1 still holds b.
    EXPECT_EQ(list.used, 1u);

    Shot* c = NewShot();
    list.Add(c);
    EXPECT_EQ(list.Get(0), c);
    EXPECT_EQ(list.used, 2u);
}

TEST_F(ShotTest, AFullListDestroysTheNewShot) {
    ShotList list;
    list.Init(1);
    Shot* kept = NewShot();
    list.Add(kept);
    // Add takes ownership even when there is no room, and destroys the shot at once. A caller must
    // not use its pointer after Add unless it knows that a slot was free.
    list.Add(NewShot());
    EXPECT_EQ(CountedBoard::destroyed, 1);
    EXPECT_EQ(list.Get(0), kept);
    EXPECT_EQ(list.used, 1u);
}

TEST_F(ShotTest, ListRefusesIndicesBeyondItsCapacity) {
    ShotList list;
    list.Init(2);
    EXPECT_EQ(list.Get(2), nullptr);
    EXPECT_EQ(list.Remove(2), -1);
    // Removing from an empty slot succeeds but leaves the used count at 0.
    EXPECT_EQ(list.Remove(1), 0) << "an empty slot below the capacity";
    EXPECT_EQ(list.used, 0u);
    // A refused Init keeps the capacity the list had.
    EXPECT_EQ(list.Init(0), -1);
    EXPECT_EQ(list.capacity, 2u);
}

// Init on a filled list destroys its two shots before starting afresh. The inner scope ends the
// list's life inside the test, so that the third destruction can be checked.
TEST_F(ShotTest, ListDestroysItsShotsOnReinitAndDestruction) {
    {
        ShotList list;
        list.Init(4);
        list.Add(NewShot());
        list.Add(NewShot());
        list.Init(4);
        EXPECT_EQ(CountedBoard::destroyed, 2);
        EXPECT_EQ(list.used, 0u);
        EXPECT_EQ(list.Get(0), nullptr);
        list.Add(NewShot());
    }
    EXPECT_EQ(CountedBoard::destroyed, 3);
}

class SpawnerTest : public ShotTest {
protected:
    void SetUp() override {
        // The override hides the base version, so the count is reset only through this call.
        ShotTest::SetUp();
        list.Init(16);
        spawner.Init(2, nullptr, nullptr);
    }

    // Headings in slot order. In a list that was empty this is also the firing order, because Add
    // fills the lowest empty slot first.
    std::vector<float> Headings() const {
        std::vector<float> headings;
        for (uint32_t i = 0; i < list.capacity; ++i) {
            if (Shot* shot = list.Get(i)) {
                headings.push_back(shot->angle);
            }
        }
        return headings;
    }

    ShotList list;
    ShotSpawner spawner;
};

TEST_F(SpawnerTest, SpreadMakesThreeFastShots) {
    EXPECT_EQ(spawner.FireSpread(&list, 1.0f, 1.5f, 2.0f, 180.0f), 0);
    // The middle shot comes first, then 15 degrees to either side: 180, 180 + 15, 180 - 15.
    EXPECT_EQ(Headings(), (std::vector<float>{180.0f, 195.0f, 165.0f}));
    for (uint32_t i = 0; i < 3; ++i) {
        const Shot* shot = list.Get(i);
        EXPECT_FLOAT_EQ(shot->speed, 0.5f);
        EXPECT_FLOAT_EQ(shot->x, 1.0f);
        EXPECT_FLOAT_EQ(shot->y, 1.5f);
        EXPECT_FLOAT_EQ(shot->z, 2.0f);
        EXPECT_NE(shot->model, nullptr);
        EXPECT_EQ(shot->modelRef, 0);
        EXPECT_EQ(shot->counter, 0u);
    }
}

TEST_F(SpawnerTest, FanMakesTenSlowShotsFromTheLeft) {
    EXPECT_EQ(spawner.FireFan(&list, 0.0f, 1.5f, 0.0f, 0.0f), 0);
    // The fan starts 90 degrees below the given heading and goes up in steps of 18, so the tenth
    // shot is at -90 + 9 * 18 = 72 and none is at +90.
    EXPECT_EQ(Headings(), (std::vector<float>{-90, -72, -54, -36, -18, 0, 18, 36, 54, 72}));
    for (uint32_t i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(list.Get(i)->speed, 0.15f);
    }
}

// One slot is free for three shots. The middle one at heading 30 takes it, and the list destroys
// the other two.
TEST_F(SpawnerTest, SpreadIntoAnAlmostFullListKeepsTheFirstShot) {
    ShotList two;
    two.Init(2);
    two.Add(NewShot(7.0f));
    spawner.FireSpread(&two, 0.0f, 1.5f, 0.0f, 30.0f);
    EXPECT_EQ(two.used, 2u);
    EXPECT_FLOAT_EQ(two.Get(1)->angle, 30.0f);
}

TEST_F(SpawnerTest, NothingWithoutAListOrRegions) {
    EXPECT_EQ(spawner.FireSpread(nullptr, 0, 0, 0, 0), -1);
    EXPECT_EQ(spawner.FireFan(nullptr, 0, 0, 0, 0), -1);
    ShotSpawner empty;
    EXPECT_EQ(empty.Init(0, nullptr, nullptr), -1);
    EXPECT_EQ(empty.regionCount, 0u);
    TextureRegion region(nullptr, 0, 0, 8, 8);
    empty.SetRegion(0, &region);  // beyond the count: nothing is written
    EXPECT_EQ(empty.regions, nullptr);
}

// A refused Init must touch nothing: the same array pointer, its contents, the count and the
// camera all survive.
TEST_F(SpawnerTest, InitWithNoRegionsLeavesAReadySpawnerAsItWas) {
    TextureRegion region(nullptr, 0, 0, 8, 8);
    Camera camera(nullptr);
    ASSERT_EQ(spawner.Init(2, nullptr, &camera), 0);
    spawner.SetRegion(1, &region);
    TextureRegion** regions = spawner.regions;

    EXPECT_EQ(spawner.Init(0, nullptr, nullptr), -1);
    EXPECT_EQ(spawner.regionCount, 2u);
    EXPECT_EQ(spawner.regions, regions);
    EXPECT_EQ(spawner.regions[1], &region);
    EXPECT_EQ(spawner.camera, &camera);
}

TEST_F(SpawnerTest, SetRegionIgnoresSlotsBeyondTheCountAndNullRegions) {
    TextureRegion region(nullptr, 0, 0, 8, 8);
    spawner.SetRegion(0, &region);
    spawner.SetRegion(0, nullptr);
    spawner.SetRegion(2, &region);
    EXPECT_EQ(spawner.regions[0], &region);
    EXPECT_EQ(spawner.regions[1], nullptr);
}

// The spread fills slots 0 to 2 and the fan slots 3 to 12, 13 shots in all. The list is declared
// last and so is destroyed first, while the regions, texture, camera and device that its boards
// were made with still exist.
TEST(SpawnerRegionTest, SpreadDrawsRegionZeroAndFanRegionOne) {
    TestDevice device;
    Camera camera(device.Get());
    Texture texture(device.Get());
    TextureRegion spreadRegion(&texture, 0, 0, 256, 256);
    TextureRegion fanRegion(&texture, 0, 0, 128, 128);
    ShotSpawner spawner;
    ASSERT_EQ(spawner.Init(2, device.Get(), &camera), 0);
    spawner.SetRegion(0, &spreadRegion);
    spawner.SetRegion(1, &fanRegion);
    ShotList list;
    list.Init(16);

    spawner.FireSpread(&list, 0.0f, 1.5f, 0.0f, 0.0f);
    spawner.FireFan(&list, 0.0f, 1.5f, 0.0f, 0.0f);

    ASSERT_EQ(list.used, 13u);
    for (uint32_t i = 0; i < 13; ++i) {
        const auto* board = static_cast<const BoardObject*>(list.Get(i)->model);
        EXPECT_EQ(board->region, i < 3 ? &spreadRegion : &fanRegion) << "slot " << i;
        EXPECT_EQ(board->GetCamera(), &camera);
        EXPECT_NE(board->vertexBuffer, nullptr);
    }
}

}  // namespace
