#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CleanRun.h"
#include "MaterialTree.h"
#include "Picture.h"
#include "Process.h"

namespace {

using testing::HasSubstr;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kToolSeconds = 10;
constexpr int kWaitSeconds = 15;  // for the game's pictures, generous for the sanitizer build

// Rows of the battle frame between the heads of the distant opponent and its shots and the
// top of the name plate: the ground, and the player's fighter in the middle.
constexpr Box kNearGround = {0, 200, 800, 390};
constexpr Box kPlayerColumns = {300, 200, 500, 390};
constexpr Box kAbovePlate = {0, 0, 800, 390};

std::string Trim(const std::string& text) {
    const size_t end = text.find_last_not_of(" \n");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The number after a label in xwininfo's output; -1 when the label is missing.
int Field(const std::string& info, const std::string& label) {
    const size_t at = info.find(label);
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + label.size());
}

// An X server of its own, and the tools that look at its screen and type on it.
class XDisplay {
public:
    explicit XDisplay(const TempFolder& folder)
        : folder_(folder),
          server_({"Xvfb", "-displayfd", "1", "-screen", "0",
                   std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-nolisten", "tcp"},
                  {"", {}, (folder.Path() / "display").string(), ""}) {
        // Xvfb writes its display number once it accepts clients.
        for (int tries = 0; tries < kToolSeconds * 20 && number_.empty(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::ifstream file(folder.Path() / "display");
            std::getline(file, number_);
        }
    }

    bool Ready() const { return !number_.empty(); }
    std::string Name() const { return ":" + number_; }

    std::string Run(const std::string& command) const {
        return RunCommand("export DISPLAY=" + Name() + "; " + command, kToolSeconds);
    }

    // The whole screen as the X server holds it.
    Picture Screen() const {
        const std::string path = (folder_.Path() / "screen.png").string();
        Run("import -window root " + path);
        return LoadImage(path);
    }

    // Waits until the area of the screen differs from shown, which then holds it: false when it did not change.
    bool WaitForChange(Box area, Picture& shown) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
        for (;;) {
            Picture now = Crop(Screen(), area);
            if (!now.Empty() && now.argb != shown.argb) {
                shown = now;
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    // Holds the key down until the area of the screen changes, then lets it go: false when
    // nothing changed. Real key events on the focused window; SDL ignores synthetic ones.
    bool PressUntilChange(const std::string& key, Box area, Picture& shown) const {
        Run("xdotool keydown " + key);
        const bool changed = WaitForChange(area, shown);
        Run("xdotool keyup " + key);
        return changed;
    }

private:
    const TempFolder& folder_;
    Process server_;
    std::string number_;
};

// Starts the game in folder on the display, checks its window, walks it into the battle on the
// outdoor stage with the first character and ends it with Esc. The client area in the battle.
Picture WalkIntoTheBattle(const XDisplay& display, const std::string& folder, const std::string& errorPath) {
    Process game({std::string(GAME_FOLDER) + "/velmoria"},
                 {folder, {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER", "VELMORIA_RENDERER"}, "", errorPath});
    const std::string window = Trim(display.Run("xdotool search --sync --onlyvisible --class tes"));
    EXPECT_THAT(window, testing::MatchesRegex("[0-9]+"));
    if (window.empty() || window.find('\n') != std::string::npos) return Picture();

    const std::string properties = display.Run("xprop -id " + window + " WM_CLASS _NET_WM_NAME");
    EXPECT_THAT(properties, HasSubstr("WM_CLASS(STRING) = \"tes\", \"tes\""));
    EXPECT_THAT(properties, HasSubstr(u8"_NET_WM_NAME(UTF8_STRING) = \"Velmoria お試し版\""));

    const std::string info = display.Run("xwininfo -id " + window);
    const Box client = {Field(info, "Absolute upper-left X:"), Field(info, "Absolute upper-left Y:"),
                        Field(info, "Absolute upper-left X:") + Field(info, "Width:"),
                        Field(info, "Absolute upper-left Y:") + Field(info, "Height:")};
    EXPECT_EQ(client.right - client.left, 800) << info;
    EXPECT_EQ(client.bottom - client.top, 600) << info;
    // The window with its frame is centred; without a window manager the frame is a nominal one.
    EXPECT_NEAR(client.left + client.right, kScreenWidth, 16) << info;
    EXPECT_NEAR(client.top + client.bottom, kScreenHeight, 48) << info;
    if (client.left < 0 || client.bottom > kScreenHeight || client.right > kScreenWidth) return Picture();

    Picture shown = {800, 600, std::vector<uint32_t>(800 * 600, 0xFF000000)};
    if (!display.WaitForChange(client, shown)) {
        ADD_FAILURE() << "the title did not appear";
        return Picture();
    }
    display.Run("xdotool windowfocus --sync " + window);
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
    EXPECT_EQ(game.Wait(kWaitSeconds), 0);
    display.Run("xdotool keyup Escape");
    return shown;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The walk into the battle on an X server of its own, so that every run starts from the same
// server state; the game's standard error holds the allocation report.
Picture PlayInWindow(const std::string& folder) {
    TempFolder scratch;
    XDisplay display(scratch);
    if (!display.Ready()) {
        ADD_FAILURE() << "Xvfb did not start";
        return Picture();
    }
    const std::string errorPath = (scratch.Path() / "game-errors").string();
    const Picture battle = WalkIntoTheBattle(display, folder, errorPath);
    EXPECT_THAT(ReadFile(errorPath), HasSubstr(EmptyAllocationReport()));
    return battle;
}

TEST(X11WindowTest, TheGameRunsInARealWindowFromTheTitleIntoTheBattleAndEndsWithEscape) {
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "xwininfo", "import"})
        if (!IsInstalled(tool)) GTEST_SKIP() << tool << " is not installed";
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

}  // namespace
