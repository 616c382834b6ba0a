// Battle frames with both fighters firing, on the null renderer: a frame that fires nothing
// allocates nothing. A shot and its billboard are made with new, so firing frames do allocate;
// their count is reported. On the OpenGL renderer the driver's allocations stay level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "BattleRun.h"
#include "Fighter.h"
#include "HeapCounter.h"

void PrintTo(Stage stage, std::ostream* out) { *out << (stage == Stage::Library ? "library" : "outdoor"); }

namespace {

constexpr int kFrames = 300;

long Median(std::vector<long> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class BattleFrameAllocationTest : public testing::TestWithParam<Stage> {
protected:
    void SetUp() override { setenv("VELMORIA_RENDERER", "null", 1); }
    void TearDown() override { unsetenv("VELMORIA_RENDERER"); }
};

TEST_P(BattleFrameAllocationTest, FramesThatFireNothingAllocateNothing) {
    BattleRun run;
    ASSERT_TRUE(run.Start(GetParam()));
    int quietFrames = 0;
    int firingFrames = 0;
    long firingNews = 0;
    long firingMallocs = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const HeapCalls before = HeapCallsOfThisThread();
        ASSERT_EQ(run.Frame({CommandSpread, CommandFan}), 0);
        const HeapCalls after = HeapCallsOfThisThread();
        const long news = after.news - before.news;
        const long mallocs = after.mallocs - before.mallocs;
        if (BattleRun::ShotsFiredInLastFrame() == 0) {
            ++quietFrames;
            EXPECT_EQ(news, 0) << "battle frame " << frame;
            EXPECT_EQ(mallocs, 0) << "battle frame " << frame;
        } else {
            ++firingFrames;
            firingNews += news;
            firingMallocs += mallocs;
        }
    }
    EXPECT_GT(quietFrames, kFrames / 2);
    ASSERT_GT(firingFrames, 0);
    EXPECT_GE(BattleRun::LiveShots(), 400u);
    std::printf("%d firing frames: %.1f operator new and %.1f malloc calls each%s; %u live shots\n", firingFrames,
                double(firingNews) / firingFrames, double(firingMallocs) / firingFrames,
                CountsMalloc() ? "" : " (malloc not counted)", BattleRun::LiveShots());
}

// The same battle drawn by OpenGL. The driver allocates inside the draws: on llvmpipe about
// one malloc call for each run of up to 4096 indices its vertex stage takes, one for each
// change of texture, and one for each 280 or so triangles it bins for the screen (some 85 a
// frame in the library; 103 outdoors, where the fighters stand near the camera in these
// frames). The shots, drawn in a few batches, add next to none however many there are, and
// nothing the layer sends per frame makes the driver allocate storage.
class GlBattleFrameAllocationTest : public testing::TestWithParam<Stage> {
protected:
    void SetUp() override {
        unsetenv("VELMORIA_RENDERER");
        if (!CountsMalloc()) GTEST_SKIP() << "malloc is not counted";
    }
};

constexpr int kWarmFrames = 30;
constexpr int kFewShotsUntil = 60;
constexpr long kMaxQuietMallocsLibrary = 100, kMaxQuietMallocsOutdoor = 110;
constexpr long kMaxShotMallocs = 20;

TEST_P(GlBattleFrameAllocationTest, QuietFramesAllocateTheSameWithManyShots) {
    BattleRun run;
    ASSERT_TRUE(run.Start(GetParam()));
    std::vector<long> few, many;
    for (int frame = 0; frame < kFrames; ++frame) {
        const HeapCalls before = HeapCallsOfThisThread();
        ASSERT_EQ(run.Frame({CommandSpread, CommandFan}), 0);
        const HeapCalls after = HeapCallsOfThisThread();
        if (BattleRun::ShotsFiredInLastFrame() != 0 || frame < kWarmFrames) continue;
        EXPECT_EQ(after.news - before.news, 0) << "battle frame " << frame;
        if (frame < kFewShotsUntil)
            few.push_back(after.mallocs - before.mallocs);
        else if (frame >= kFrames - kFewShotsUntil)
            many.push_back(after.mallocs - before.mallocs);
    }
    ASSERT_FALSE(few.empty());
    ASSERT_FALSE(many.empty());
    EXPECT_GE(BattleRun::LiveShots(), 400u);
    // Medians: the driver compiles a new shader variant now and then.
    const long fewMedian = Median(few), manyMedian = Median(many);
    EXPECT_LE(manyMedian, GetParam() == Stage::Library ? kMaxQuietMallocsLibrary : kMaxQuietMallocsOutdoor);
    EXPECT_LE(manyMedian - fewMedian, kMaxShotMallocs) << fewMedian << " with few shots";
    std::printf("quiet frames: %ld malloc calls with few shots, %ld with %u\n", fewMedian, manyMedian,
                BattleRun::LiveShots());
}

INSTANTIATE_TEST_SUITE_P(Stages, GlBattleFrameAllocationTest, testing::Values(Stage::Library, Stage::Outdoor),
                         [](const testing::TestParamInfo<Stage>& info) {
                             return info.param == Stage::Library ? "Library" : "Outdoor";
                         });

INSTANTIATE_TEST_SUITE_P(Stages, BattleFrameAllocationTest, testing::Values(Stage::Library, Stage::Outdoor),
                         [](const testing::TestParamInfo<Stage>& info) {
                             return info.param == Stage::Library ? "Library" : "Outdoor";
                         });

}  // namespace
