#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CleanRun.h"
#include "XDisplay.h"

namespace {

using testing::HasSubstr;

// Rows of the battle frame between the heads of the distant opponent and its shots and the
// top of the name plate: the ground, and the player's fighter in the middle.
constexpr Box kNearGround = {0, 200, 800, 390};
constexpr Box kPlayerColumns = {300, 200, 500, 390};
constexpr Box kAbovePlate = {0, 0, 800, 390};

// Which window has the keyboard focus while the keys are held.
enum class Focus { Game, OtherWindow };

// Starts the game in folder on the display, checks its window, walks it into the battle on the
// outdoor stage with the first character and ends it with Esc. The client area in the battle.
Picture WalkIntoTheBattle(const XDisplay& display, const std::string& folder, const std::string& errorPath,
                          Focus focus) {
    Process game({std::string(GAME_FOLDER) + "/velmoria"},
                 {folder, {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER", "VELMORIA_RENDERER"}, "", errorPath});
    const std::string window = Trim(display.Run("xdotool search --sync --onlyvisible --class tes"));
    EXPECT_THAT(window, testing::MatchesRegex("[0-9]+"));
    if (window.empty() || window.find('\n') != std::string::npos) return Picture();

    const std::string properties = display.Run("xprop -id " + window + " WM_CLASS _NET_WM_NAME");
    EXPECT_THAT(properties, HasSubstr("WM_CLASS(STRING) = \"tes\", \"tes\""));
    EXPECT_THAT(properties, HasSubstr(u8"_NET_WM_NAME(UTF8_STRING) = \"Velmoria お試し版\""));

    const std::string info = display.Run("xwininfo -id " + window);
    const Box client = ClientBox(info);
    EXPECT_EQ(client.right - client.left, 800) << info;
    EXPECT_EQ(client.bottom - client.top, 600) << info;
    // The window with its frame is centred; without a window manager the frame is a nominal one.
    EXPECT_NEAR(client.left + client.right, XDisplay::kWidth, 16) << info;
    EXPECT_NEAR(client.top + client.bottom, XDisplay::kHeight, 48) << info;
    if (client.left < 0 || client.bottom > XDisplay::kHeight || client.right > XDisplay::kWidth) return Picture();

    Picture shown = {800, 600, std::vector<uint32_t>(800 * 600, 0xFF000000)};
    if (!display.WaitForChange(client, shown)) {
        ADD_FAILURE() << "the title did not appear";
        return Picture();
    }
    // The keys go to the focused window: the game's, or a small one of another program, away from the game's.
    std::optional<Process> other;
    std::string focused = window;
    if (focus == Focus::OtherWindow) {
        other.emplace(std::vector<std::string>{"xmessage", "-geometry", "+0+0", "elsewhere"},
                      ProcessSetup{"", {"DISPLAY=" + display.Name()}, "", ""});
        focused = Trim(display.Run("xdotool search --sync --onlyvisible --class Xmessage"));
    }
    display.Run("xdotool windowfocus --sync " + focused);
    EXPECT_EQ(Trim(display.Run("xdotool getwindowfocus")), focused);
    // Each key is held until the picture shows it was taken, so every menu also sees Enter up
    // before it is pressed again: Enter leaves the title, Down picks the outdoor stage, Enter
    // takes it; in the character menu Down and Up come back to the first character, Enter.
    const char* const keys[] = {"Return", "Down", "Return", "Down", "Up", "Return"};
    for (size_t i = 0; i < std::size(keys); ++i) {
        if (!display.PressUntilChange(keys[i], client, shown)) {
            ADD_FAILURE() << "nothing changed while key " << i << ", " << keys[i] << ", was down";
            return Picture();
        }
    }
    display.Run("xdotool keydown Escape");
    EXPECT_EQ(game.Wait(XDisplay::kWaitSeconds), 0);
    display.Run("xdotool keyup Escape");
    return shown;
}

// The walk into the battle on an X server of its own, so that every run starts from the same
// server state; the game's standard error holds the allocation report.
Picture PlayInWindow(const std::string& folder, Focus focus = Focus::Game) {
    TempFolder scratch;
    XDisplay display(scratch);
    if (!display.Ready()) {
        ADD_FAILURE() << "Xvfb did not start";
        return Picture();
    }
    const std::string errorPath = (scratch.Path() / "game-errors").string();
    const Picture battle = WalkIntoTheBattle(display, folder, errorPath, focus);
    EXPECT_THAT(ReadFile(errorPath), HasSubstr(EmptyAllocationReport()));
    return battle;
}

// The first tool of the tests that is not installed; null when all are.
const char* MissingTool() {
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "xwininfo", "import", "xmessage"})
        if (!IsInstalled(tool)) return tool;
    return nullptr;
}

TEST(X11WindowTest, TheGameRunsInARealWindowFromTheTitleIntoTheBattleAndEndsWithEscape) {
    if (const char* tool = MissingTool()) GTEST_SKIP() << tool << " is not installed";
    const Picture battle = PlayInWindow(GAME_FOLDER);
    ASSERT_EQ(battle.width, 800);

    // The same walk where the fighters' clips are missing: the ground alone near the player.
    TempFolder noFighters;
    LinkMaterialWithoutFighterClips(noFighters.Path());
    const Picture stage = PlayInWindow(noFighters.Path().string());
    ASSERT_EQ(stage.width, 800);

    EXPECT_GT(CountColours(battle), 1000u);
    EXPECT_GT(CountNonBlack(battle, kAbovePlate), 800 * 390 * 95 / 100);
    EXPECT_GT(CountDifferent(battle, stage, kPlayerColumns), 5000) << "the player's fighter";
    Picture battleGround = battle, stageGround = stage;
    Fill(battleGround, kPlayerColumns, 0);
    Fill(stageGround, kPlayerColumns, 0);
    EXPECT_EQ(CountDifferent(battleGround, stageGround, kNearGround), 0);

    const Picture plate =
        Crop(LoadImage(std::string(GAME_FOLDER) + "/material/interface/battle/01_namespace.tga"), {0, 0, 466, 207});
    int opaque = 0;
    EXPECT_EQ(CountOpaqueMismatches(battle, 0, 390, plate, 0, &opaque), 0);
    EXPECT_GT(opaque, 466 * 207 / 4);
}

// The keyboard is read in the background: with another program's window focused, the held keys
// still move the game through the title and the menus into the battle, and Esc ends it.
TEST(X11WindowTest, HeldKeysReachTheGameWhileAnotherWindowHasTheFocus) {
    if (const char* tool = MissingTool()) GTEST_SKIP() << tool << " is not installed";
    const Picture battle = PlayInWindow(GAME_FOLDER, Focus::OtherWindow);
    ASSERT_EQ(battle.width, 800);
    EXPECT_GT(CountColours(battle), 1000u);
}

}  // namespace
