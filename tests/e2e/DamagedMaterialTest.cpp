/*
 * Checks that the game still gets through its menus into the battle and out again when its
 * material files are absent or cut in half. Each case prepares a temporary folder in the parent,
 * then a child runs the game there, keeps one menu picture and the latest battle picture, and
 * checks them after the run.
 */
#include <gtest/gtest.h>

#include <dinput.h>

#include <functional>

#include "CleanRun.h"
#include "GameGlobals.h"
#include "GameRun.h"
#include "MaterialTree.h"
#include "Picture.h"

namespace {

constexpr int kBattleFrames = 30;
// The menus' three lines need no file of the tree: the fonts are the system's.
constexpr Box kMenuLines = {0, 0, 800, 132};

// Leaves the folder empty, so no material tree exists at all.
void NoMaterial(const std::filesystem::path&) {}

struct DamageCase {
    const char* name;
    void (*make)(const std::filesystem::path& folder);
    int stage;
    int character;
};

const DamageCase kDamage[] = {
    {"NoMaterialLibrary", NoMaterial, 0, 0},
    {"NoMaterialOutdoor", NoMaterial, 1, 1},
    {"HalvedFilesLibrary", CopyMaterialHalves, 0, 1},
    {"HalvedFilesOutdoor", CopyMaterialHalves, 1, 0},
};

class DamagedMaterialTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedMaterialTest, TheGameWalksIntoTheBattleAndOutWithEscape) {
    const DamageCase& damage = GetParam();
    TempFolder folder;
    damage.make(folder.Path());
    ExpectCleanRun(
        [&] {
            int battleFrames = 0;
            Picture menu, last;
            GameRun run = PlayGame([&](const FrameInput& input) {
                // Keeps the first picture of the stage menu only. It stands before the battle
                // check because the scene shown lags one frame behind the scene running.
                if (input.shownScene == Scene::StageMenu && menu.Empty()) menu = CaptureFrame();
                if (input.scene != Scene::Battle) return WalkToBattle(input, damage.stage, damage.character);
                if (input.shownScene == Scene::Battle) last = CaptureFrame();
                if (++battleFrames > kBattleFrames) input.Hold(DIK_ESCAPE);
            });
            EXPECT_EQ(run.result, 0);
            EXPECT_TRUE(run.deviceReleased);
            // Escape is first held on battle frame 31; a count of exactly 31 shows that the game
            // ran no battle frame after it.
            EXPECT_EQ(battleFrames, kBattleFrames + 1);
            EXPECT_EQ(stageCount, damage.stage == 0 ? 1u : 2u);
            EXPECT_EQ(last.height, 600);
            ASSERT_EQ(menu.height, 600);
            EXPECT_GT(CountNonBlack(menu, kMenuLines), 1000);
        },
        folder.Path().string());
}

std::string DamageName(const testing::TestParamInfo<DamageCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(BrokenTrees, DamagedMaterialTest, testing::ValuesIn(kDamage), DamageName);

}  // namespace
