// The Windows build under Wine on an X server of its own, driven by real key events: the title
// picture, the menus' Japanese lines against this build's own game on the same server, a battle
// on each stage, Esc with exit code 0 and the allocation report in Wine's debugger output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "CleanRun.h"
#include "XDisplay.h"

namespace {

using testing::HasSubstr;

const std::string kWindowsFolder = WINDOWS_FOLDER;
const std::string kGame = kWindowsFolder + "/velmoria.exe";
constexpr int kWineSeconds = 120;  // the first start of a fresh prefix

// The menu lines (32-pixel glyphs at y = 0, 50 and 100), the battle's name plate and the rows
// above it, and the player's fighter in the middle of them.
constexpr Box kMenuLines[] = {{0, 0, 800, 32}, {0, 50, 800, 82}, {0, 100, 800, 132}};
constexpr Box kAbovePlate = {0, 0, 800, 390};
constexpr Box kPlayerColumns = {300, 200, 500, 390};
constexpr Box kAheadOfPlayer = {200, 100, 600, 300};
constexpr Box kPlate = {0, 0, 466, 207};
constexpr int kPlateTop = 390;

// Wine's settings for every call: the prefix in the build folder, code page 932 through the
// Japanese locale, no offer to install Mono or Gecko, and of its own messages only the
// debugger output (OutputDebugStringA on the debugstr channel).
std::vector<std::string> WineSettings(const XDisplay& display) {
    return {"DISPLAY=" + display.Name(), "WINEPREFIX=" + kWindowsFolder + "/wine", "LANG=ja_JP.UTF-8",
            "LC_ALL=ja_JP.UTF-8",        "WINEDLLOVERRIDES=mscoree,mshtml=",       "WINEDEBUG=-all,+debugstr"};
}

// Makes the prefix on first use and waits until Wine's server has settled.
bool PrepareWine(const XDisplay& display) {
    const ProcessSetup setup = {kWindowsFolder, WineSettings(display), "", ""};
    if (access((kWindowsFolder + "/wine/system.reg").c_str(), F_OK) != 0) {
        Process boot({WINE, "wineboot", "--init"}, setup);
        if (boot.Wait(kWineSeconds) != 0) return false;
    }
    Process server({WINESERVER, "-w"}, setup);
    return server.Wait(kWineSeconds) == 0;
}

// A text as Wine's debugstr channel prints it: in quotes, with C escapes.
std::string AsWinePrints(const std::string& text) {
    std::string printed = "OutputDebugStringA \"";
    for (char c : text) printed += c == '\n' ? std::string("\\n") : std::string(1, c);
    return printed + "\"";
}

// The frames of one walk from the title into the battle, the key holds in the battle and the end.
struct Walk {
    Picture title, stageMenu, charMenu, battle, spread, fan;
    int exitCode = -2;
    std::string errors;  // the game's standard error
};

// The client area once it has stopped changing for a moment (a scene's first frames may differ).
Picture Settled(const XDisplay& display, Box client) {
    Picture shown = Crop(display.Screen(), client);
    for (int tries = 0; tries < 20; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Picture now = Crop(display.Screen(), client);
        if (now.argb == shown.argb) break;
        shown = now;
    }
    return shown;
}

// The client area while the key is held.
Picture Holding(const XDisplay& display, const std::string& key, Box client) {
    display.Run("xdotool keydown " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    Picture shown = Crop(display.Screen(), client);
    display.Run("xdotool keyup " + key);
    return shown;
}

// Starts the game, finds its window by its title, walks it with real keys through the title and
// both menus (Down takes the outdoor stage) into the battle, holds Z and then X there and ends it
// with Esc.
Walk WalkTheGame(const XDisplay& display, const std::vector<std::string>& command, const ProcessSetup& setup,
                 bool outdoor) {
    Walk walk;
    Process game(command, setup);
    std::string window;
    for (int tries = 0; tries < kWineSeconds / XDisplay::kToolSeconds && window.empty(); ++tries)
        window = Trim(display.Run("xdotool search --sync --onlyvisible --name Velmoria"));
    EXPECT_THAT(window, testing::MatchesRegex("[0-9]+"));
    if (window.empty() || window.find('\n') != std::string::npos) return walk;
    // The game sizes and centres its window before it draws, and shows the blank background until
    // it presents the title: the client area counts once the title shows in it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWineSeconds);
    Box client = {};
    Picture shown;
    for (;;) {
        const Box now = ClientBox(display.Run("xwininfo -id " + window));
        if (CountColours(shown) >= 1000 && now.left == client.left && now.top == client.top) break;
        client = now;
        if (client.left < 0 || client.right > XDisplay::kWidth || client.bottom > XDisplay::kHeight) {
            ADD_FAILURE() << "the window is off the screen";
            return walk;
        }
        shown = {800, 600, std::vector<uint32_t>(800 * 600, 0xFF000000)};
        while (CountColours(shown) < 1000) {
            if (std::chrono::steady_clock::now() > deadline || !display.WaitForChange(client, shown)) {
                ADD_FAILURE() << "the title did not appear";
                return walk;
            }
        }
    }
    EXPECT_EQ(client.right - client.left, 800);
    EXPECT_EQ(client.bottom - client.top, 600);
    walk.title = Settled(display, client);
    shown = walk.title;
    display.Run("xdotool windowfocus --sync " + window);
    // Each key is held until the picture shows it was taken; a menu is captured once it stands.
    const auto press = [&](const char* key, Picture* settled) {
        if (!display.PressUntilChange(key, client, shown)) {
            ADD_FAILURE() << "nothing changed while " << key << " was down";
            return false;
        }
        if (settled) shown = *settled = Settled(display, client);
        return true;
    };
    if (!press("Return", &walk.stageMenu) || (outdoor && !press("Down", nullptr)) || !press("Return", &walk.charMenu) ||
        !press("Return", nullptr))
        return walk;
    walk.battle = Crop(display.Screen(), client);
    walk.spread = Holding(display, "z", client);
    walk.fan = Holding(display, "x", client);
    display.Run("xdotool keydown Escape");
    walk.exitCode = game.Wait(XDisplay::kWaitSeconds);
    display.Run("xdotool keyup Escape");
    walk.errors = ReadFile(setup.errorPath);
    return walk;
}

// Ink: a pixel with a channel above half, as the white menu text on black has.
bool Ink(uint32_t argb) { return ((argb >> 16) & 0xFF) > 128 || ((argb >> 8) & 0xFF) > 128 || (argb & 0xFF) > 128; }

// The share of a's ink in the box that has ink of b within two pixels: the same glyphs in the
// same places, whatever each rasteriser makes of their edges.
double InkCoveredBy(const Picture& a, const Picture& b, Box box) {
    int ink = 0, covered = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            if (!Ink(a.At(x, y))) continue;
            ++ink;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < b.width && ny < b.height && Ink(b.At(nx, ny));
                }
            covered += near;
        }
    }
    return ink ? double(covered) / ink : 0.0;
}

// Pixels in the box whose every channel is above 230: the white cores of the player's shots.
int CountWhite(const Picture& picture, Box box) {
    int white = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const uint32_t c = picture.At(x, y);
            white += ((c >> 16) & 0xFF) > 230 && ((c >> 8) & 0xFF) > 230 && (c & 0xFF) > 230;
        }
    return white;
}

// Opaque pixels of the image (at x, y in the frame) whose frame pixel lies, in some channel,
// more than 4 outside the range of the image's 3 by 3 texels around it. Wine's sprite samples the
// texture up to a pixel off the texel centres with linear filtering, which blends neighbouring
// texels: that passes, a missing, shifted or scaled picture does not.
int CountOffTheImage(const Picture& frame, int x, int y, const Picture& image) {
    int off = 0;
    for (int row = 1; row + 1 < image.height && y + row < frame.height; ++row) {
        for (int column = 1; column + 1 < image.width && x + column < frame.width; ++column) {
            if (image.At(column, row) >> 24 != 0xFF) continue;
            const uint32_t seen = frame.At(x + column, y + row);
            for (int shift : {0, 8, 16}) {
                int low = 255, high = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int channel = (image.At(column + dx, row + dy) >> shift) & 0xFF;
                        low = std::min(low, channel);
                        high = std::max(high, channel);
                    }
                const int value = (seen >> shift) & 0xFF;
                if (value < low - 4 || value > high + 4) {
                    ++off;
                    break;
                }
            }
        }
    }
    return off;
}

}  // namespace

// Every walk is made once: the Windows build under Wine on both stages, in the game folder and in
// one without the fighters' clips, and this build's own game on the same server for the menus.
class WineRunTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (access(kGame.c_str(), F_OK) != 0) {
            skipReason_ = kGame + " is missing: scripts/build-windows.sh makes it";
            return;
        }
        for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "import"})
            if (!IsInstalled(tool)) skipReason_ = std::string(tool) + " is not installed";
        if (access(WINE, X_OK) != 0) skipReason_ = std::string(WINE) + " is not installed (Debian's wine64)";
        if (!skipReason_.empty()) return;

        scratch_ = new TempFolder;
        display_ = new XDisplay(*scratch_);
        ready_ = display_->Ready() && PrepareWine(*display_);
        if (!ready_) return;
        TempFolder noFighters;
        LinkMaterialWithoutFighterClips(noFighters.Path());
        for (int stage = 0; stage < 2; ++stage) {
            wine_[stage] = PlayWine(kWindowsFolder, stage == 1, "wine-errors");
            fighterless_[stage] = PlayWine(noFighters.Path().string(), stage == 1, "fighterless-errors");
        }
        linux_ = WalkTheGame(*display_, {std::string(GAME_FOLDER) + "/velmoria"},
                             {GAME_FOLDER,
                              {"DISPLAY=" + display_->Name(), "SDL_VIDEODRIVER", "VELMORIA_RENDERER"},
                              "",
                              (scratch_->Path() / "linux-errors").string()},
                             false);
        // Wine's server outlives the program for a few seconds.
        Process({WINESERVER, "-k"}, {kWindowsFolder, WineSettings(*display_), "", ""}).Wait(XDisplay::kToolSeconds);
    }

    static void TearDownTestSuite() {
        delete display_;
        delete scratch_;
    }

    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        ASSERT_TRUE(ready_) << "Xvfb did not start or wineboot did not finish";
    }

    static Walk PlayWine(const std::string& folder, bool outdoor, const std::string& errors) {
        return WalkTheGame(*display_, {WINE, kGame},
                           {folder, WineSettings(*display_), "", (scratch_->Path() / errors).string()}, outdoor);
    }

    static std::string skipReason_;
    static bool ready_;
    static TempFolder* scratch_;
    static XDisplay* display_;
    static Walk wine_[2];
    static Walk fighterless_[2];
    static Walk linux_;
};

std::string WineRunTest::skipReason_;
bool WineRunTest::ready_ = false;
TempFolder* WineRunTest::scratch_ = nullptr;
XDisplay* WineRunTest::display_ = nullptr;
Walk WineRunTest::wine_[2];
Walk WineRunTest::fighterless_[2];
Walk WineRunTest::linux_;

TEST_F(WineRunTest, TheTitleFrameShowsTheTitlePicture) {
    const Picture title = LoadImage(std::string(GAME_FOLDER) + "/material/interface/title/title.tga");
    ASSERT_EQ(title.width, 800);
    for (const Walk& walk : wine_) {
        ASSERT_EQ(walk.title.width, 800);
        EXPECT_LT(CountOffTheImage(walk.title, 0, 0, title), 800 * 600 / 200);
    }
}

// Code page 932 and a Japanese face: each menu line has the glyphs of this build's frame in the
// same places (boxes for missing glyphs, or other characters, cover other pixels).
TEST_F(WineRunTest, TheMenusShowTheirJapaneseLinesAsThisBuildDoes) {
    const Walk& wine = wine_[0];
    ASSERT_EQ(linux_.charMenu.width, 800);
    ASSERT_EQ(wine.charMenu.width, 800);
    for (const Box& line : kMenuLines) {
        SCOPED_TRACE(line.top);
        for (const Picture* menu : {&wine.stageMenu, &wine.charMenu}) {
            const Picture& own = menu == &wine.stageMenu ? linux_.stageMenu : linux_.charMenu;
            EXPECT_GT(CountNonBlack(*menu, line), 200);
            EXPECT_GT(InkCoveredBy(*menu, own, line), 0.95);
            EXPECT_GT(InkCoveredBy(own, *menu, line), 0.95);
        }
    }
}

TEST_F(WineRunTest, EachStageIsDrawnWithTheNamePlateAndTheKeysFireShots) {
    const Picture plate =
        Crop(LoadImage(std::string(GAME_FOLDER) + "/material/interface/battle/01_namespace.tga"), kPlate);
    for (const Walk& walk : wine_) {
        ASSERT_EQ(walk.battle.width, 800);
        EXPECT_GT(CountNonBlack(walk.battle, kAbovePlate), 800 * 390 * 95 / 100);
        EXPECT_LT(CountOffTheImage(walk.battle, 0, kPlateTop, plate), 466 * 207 / 200);
        const int white = CountWhite(walk.battle, kAheadOfPlayer);
        EXPECT_GT(CountWhite(walk.spread, kAheadOfPlayer), white + 400) << "Z";
        EXPECT_GT(CountWhite(walk.fan, kAheadOfPlayer), white + 400) << "X";
    }
    EXPECT_GT(CountDifferent(wine_[0].battle, wine_[1].battle, kAbovePlate), 800 * 390 / 2) << "two stages";
}

// Wine's D3DX makes no animation controller and does not convert skins: the fighters stand in
// their bind pose. It reads the clips because they declare the templates beyond the retained-mode set.
TEST_F(WineRunTest, ThePlayersFighterIsDrawn) {
    for (int stage = 0; stage < 2; ++stage) {
        ASSERT_EQ(fighterless_[stage].battle.width, 800);
        EXPECT_GT(CountDifferent(wine_[stage].battle, fighterless_[stage].battle, kPlayerColumns), 5000);
    }
}

TEST_F(WineRunTest, EscapeEndsTheProgramWithZeroAndTheAllocationReportReachesTheDebugger) {
    for (const Walk& walk : wine_) {
        EXPECT_EQ(walk.exitCode, 0);
        for (const std::string& text : AllocationReportTexts()) EXPECT_THAT(walk.errors, HasSubstr(AsWinePrints(text)));
    }
}
