// Battle frames with both fighters firing, on the null renderer: a frame that fires nothing
// allocates nothing. A shot and its billboard are made with new, so firing frames do allocate;
// their count is reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include <dinput.h>

#include "BattleRun.h"
#include "HeapCounter.h"

void PrintTo(Stage stage, std::ostream* out) { *out << (stage == Stage::Library ? "library" : "outdoor"); }

namespace {

constexpr int kFrames = 300;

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
        ASSERT_EQ(run.Frame({DIK_Z, DIK_X}), 0);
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

INSTANTIATE_TEST_SUITE_P(Stages, BattleFrameAllocationTest, testing::Values(Stage::Library, Stage::Outdoor),
                         [](const testing::TestParamInfo<Stage>& info) {
                             return info.param == Stage::Library ? "Library" : "Outdoor";
                         });

}  // namespace
