/*
 * Captures the first frame seen with the title on show, closes the window and compares that frame
 * with the title's image file at zero tolerance.
 */
#include <gtest/gtest.h>

#include "CleanRun.h"
#include "GameGlobals.h"
#include "GameRun.h"
#include "Picture.h"
#include "win32/TestSeams.h"

namespace {

TEST(TitleFrameTest, TheTitleFrameShowsTheTitlePicturePixelForPixel) {
    ExpectCleanRun([] {
        Picture frame;
        GameRun run = PlayGame([&](const FrameInput& input) {
            // Once a frame is held, later calls do nothing, so the close is posted once.
            if (input.shownScene != Scene::Title || !frame.Empty()) return;
            frame = CaptureFrame();
            platform::test::PostWindowClose(nullptr);
        });
        EXPECT_EQ(run.result, 0);
        const Picture title = LoadImage("material/interface/title/title.tga");
        ASSERT_EQ(title.width, 800);
        ASSERT_EQ(title.height, 600);
        ASSERT_EQ(frame.height, 600);
        int opaque = 0;
        EXPECT_EQ(CountOpaqueMismatches(frame, 0, 0, title, 0, &opaque), 0);
        // Proves that no pixel was skipped as transparent.
        EXPECT_EQ(opaque, 800 * 600);
    });
}

}  // namespace
