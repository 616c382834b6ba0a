// The outdoor battle as the player sees it: the mountains stay low enough that the top of the
// frame shows the sky, and the sky turns behind them while the mountains and the field stay put.
#include <gtest/gtest.h>

#include <dinput.h>

#include <string>
#include <vector>

#include "CleanRun.h"
#include "GameGlobals.h"
#include "GameRun.h"
#include "Picture.h"

namespace {

constexpr Box kTopRows = {0, 0, 800, 40};
// Above the horizon (row 94 under the battle camera): sky, mountains, trees and the gate, but
// neither the fighters nor their shots, which stay below the eye.
constexpr Box kAboveHorizon = {0, 0, 800, 80};
constexpr int kLaterFrame = 200;  // battle frames: the sky has turned by 7 degrees
constexpr int kTurnStep = 64;     // frames holding A between the headings looked at: 45 degrees
constexpr int kTurns = 8;         // a full turn

// The colours of the sky texture, each with a small margin for filtering. Just above the
// horizon the sky is mostly its band of low clouds, so their colours count as sky too.
class SkyColours {
public:
    explicit SkyColours(const Picture& sky) : cells_(kLevels * kLevels * kLevels, false) {
        for (uint32_t texel : sky.argb) {
            const int r = Level(texel, 16), g = Level(texel, 8), b = Level(texel, 0);
            for (int dr = -1; dr <= 1; ++dr)
                for (int dg = -1; dg <= 1; ++dg)
                    for (int db = -1; db <= 1; ++db) Mark(r + dr, g + dg, b + db);
        }
    }

    bool IsSky(uint32_t argb) const { return cells_[Cell(Level(argb, 16), Level(argb, 8), Level(argb, 0))]; }
    // The blue of the open sky and of the clouds' shaded undersides, not their white tops.
    bool IsBlue(uint32_t argb) const {
        return IsSky(argb) && static_cast<int>(argb & 0xFF) >= static_cast<int>((argb >> 16) & 0xFF) + 24;
    }

private:
    static constexpr int kLevels = 64;  // 4 values of a channel to a level
    static int Level(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF) / 4; }
    static size_t Cell(int r, int g, int b) { return (static_cast<size_t>(r) * kLevels + g) * kLevels + b; }
    void Mark(int r, int g, int b) {
        if (r >= 0 && g >= 0 && b >= 0 && r < kLevels && g < kLevels && b < kLevels) cells_[Cell(r, g, b)] = true;
    }

    std::vector<bool> cells_;
};

// How much of the box shows the sky: its colours, and of those its blue.
struct SkyShare {
    int sky = 0, blue = 0;
};

SkyShare CountSky(const SkyColours& sky, const Picture& frame, Box box) {
    SkyShare share;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            share.sky += sky.IsSky(frame.At(x, y));
            share.blue += sky.IsBlue(frame.At(x, y));
        }
    return share;
}

// Pixels that are sky in either frame and differ between them, and pixels that are sky in
// neither (mountains, trees, the gate) and differ.
struct Changes {
    int sky = 0, skyChanged = 0;
    int ground = 0, groundChanged = 0;
};

Changes CountChanges(const SkyColours& sky, const Picture& a, const Picture& b, Box box) {
    Changes c;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const uint32_t pa = a.At(x, y) & 0x00FFFFFF, pb = b.At(x, y) & 0x00FFFFFF;
            if (sky.IsSky(pa) || sky.IsSky(pb)) {
                ++c.sky;
                c.skyChanged += pa != pb;
            } else {
                ++c.ground;
                c.groundChanged += pa != pb;
            }
        }
    return c;
}

const int kBoxPixels = (kTopRows.right - kTopRows.left) * (kTopRows.bottom - kTopRows.top);

class OutdoorSkyTest : public testing::TestWithParam<int> {};

TEST_P(OutdoorSkyTest, TheTopOfTheFrameShowsTheSkyTurningAboveTheMountains) {
    ExpectCleanRun([] {
        const Picture skyTexture = LoadImage("material/bg/sky_summer/soramine_sky.tga");
        ASSERT_FALSE(skyTexture.Empty());
        const SkyColours sky(skyTexture);
        Picture first, later;
        std::vector<SkyShare> headings;
        int shown = 0;
        GameRun run = PlayGame(
            [&](const FrameInput& input) {
                if (input.shownScene != Scene::Battle) {
                    WalkToBattle(input, 1, GetParam());
                    return;
                }
                ++shown;
                if (shown == 1) first = CaptureFrame();
                if (shown == kLaterFrame) later = CaptureFrame();
                if (shown > kLaterFrame && (shown - kLaterFrame) % kTurnStep == 0)
                    headings.push_back(CountSky(sky, CaptureFrame(), kTopRows));
                if (shown >= kLaterFrame) input.Hold(DIK_A);
                if (shown == kLaterFrame + kTurns * kTurnStep) input.Hold(DIK_ESCAPE);
            },
            kLaterFrame + kTurns * kTurnStep + 100);
        EXPECT_EQ(run.result, 0);
        ASSERT_EQ(first.height, 600);
        ASSERT_EQ(later.height, 600);

        const SkyShare firstShare = CountSky(sky, first, kTopRows);
        EXPECT_GE(firstShare.sky, kBoxPixels * 40 / 100);
        EXPECT_GE(firstShare.blue, kBoxPixels * 10 / 100);

        const Changes c = CountChanges(sky, first, later, kAboveHorizon);
        EXPECT_GT(c.skyChanged, c.sky / 4) << "the sky has turned";
        EXPECT_GT(c.ground, 800 * 10) << "mountains and trees rise above the horizon";
        EXPECT_LE(c.groundChanged, c.ground / 200) << "the mountains and the field stay put";

        ASSERT_EQ(headings.size(), static_cast<size_t>(kTurns));
        for (int i = 0; i < kTurns; ++i)
            EXPECT_GE(headings[i].sky, kBoxPixels * 40 / 100)
                << "after " << (i + 1) * kTurnStep << " frames of turning";
    });
}

INSTANTIATE_TEST_SUITE_P(Characters, OutdoorSkyTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "Oriha" : "Kesuna");
                         });

}  // namespace
