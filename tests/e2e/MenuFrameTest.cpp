#include <gtest/gtest.h>

#include <dinput.h>

#include <iterator>
#include <map>
#include <vector>

#include "CleanRun.h"
#include "GameGlobals.h"
#include "GameRun.h"
#include "Picture.h"

namespace {

// Text lines of 32-pixel glyphs at y = 0, 50 and 100; the cursor mark is the first glyph.
constexpr Box kLines[] = {{0, 0, 800, 32}, {0, 50, 800, 82}, {0, 100, 800, 132}};
constexpr Box kOptionMarks[] = {{0, 50, 32, 82}, {0, 100, 32, 132}};
constexpr Box kBelowLines = {0, 150, 800, 600};
constexpr Box kOptionLines = {0, 50, 800, 132};

// A menu frame in the run: the scene shown, which of its frames, and the keys held next.
struct MenuStep {
    int scene;
    int shown;  // 1 for the scene's first presented frame
    int cursor;
    std::vector<int> keys;
};

const MenuStep kSteps[] = {
    {Scene::StageMenu, 1, 0, {DIK_DOWN}}, {Scene::StageMenu, 2, 1, {DIK_UP}}, {Scene::StageMenu, 3, 0, {DIK_RETURN}},
    {Scene::CharMenu, 1, 0, {DIK_DOWN}},  {Scene::CharMenu, 2, 1, {DIK_UP}},  {Scene::CharMenu, 3, 0, {DIK_RETURN}},
};

void ExpectMenuFrame(const Picture& frame, int cursor, const char* which) {
    ASSERT_EQ(frame.height, 600) << which;
    for (const Box& line : kLines) EXPECT_GT(CountNonBlack(frame, line), 200) << which << " line at " << line.top;
    EXPECT_EQ(CountNonBlack(frame, kBelowLines), 0) << which;
    EXPECT_GT(CountNonBlack(frame, kOptionMarks[cursor]), 20) << which;
    EXPECT_EQ(CountNonBlack(frame, kOptionMarks[1 - cursor]), 0) << which;
}

TEST(MenuFrameTest, BothMenusShowThreeLinesAndTheMarkFollowsUpAndDown) {
    ExpectCleanRun([] {
        std::map<int, int> shownFrames;
        std::vector<Picture> frames;
        GameRun run = PlayGame([&](const FrameInput& input) {
            if (input.scene == Scene::Title) input.Hold(DIK_RETURN);
            if (input.scene == Scene::Battle) input.Hold(DIK_ESCAPE);
            const int shown = ++shownFrames[input.shownScene];
            for (const MenuStep& step : kSteps) {
                if (step.scene != input.shownScene || step.shown != shown) continue;
                frames.push_back(CaptureFrame());
                for (int key : step.keys) input.Hold(key);
            }
        });
        EXPECT_EQ(run.result, 0);
        ASSERT_EQ(frames.size(), std::size(kSteps));
        for (size_t i = 0; i < frames.size(); ++i) {
            ExpectMenuFrame(frames[i], kSteps[i].cursor, kSteps[i].scene == Scene::StageMenu ? "stage" : "character");
        }
        // Up restores the first picture; the character menu has its own option lines and the same help line.
        EXPECT_EQ(frames[0].argb, frames[2].argb);
        EXPECT_EQ(frames[3].argb, frames[5].argb);
        EXPECT_EQ(CountDifferent(frames[0], frames[3], kLines[0]), 0);
        EXPECT_GT(CountDifferent(frames[0], frames[3], kOptionLines), 200);
    });
}

}  // namespace
