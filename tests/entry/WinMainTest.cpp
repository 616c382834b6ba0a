/*
 * Runs the real WinMain inside the test process, with GameInit, GameFrame and GameShutdown
 * replaced by versions that count their calls and hand over to closures. A test fills the global
 * game with its closures, calls RunWinMain, which returns once the loop has ended, and then checks
 * the counters. The closures can look at appContext while the window exists. The fixture gives
 * each test a new script and clears away the window, messages and platform settings left behind.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include "AppContext.h"
#include "GameMain.h"
#include "InputSystem.h"
#include "Keyboard.h"
#include "dinput/KeyScript.h"
#include "win32/Module.h"
#include "win32/TestSeams.h"
#include "win32/Window.h"

namespace {

// What the test versions of the game functions do and saw.
struct GameScript {
    // By default start-up succeeds and no frame asks for the end, so a test must supply something
    // that stops the loop.
    std::function<int()> init = [] { return 0; };
    std::function<int(int frame)> frame = [](int) { return 0; };
    std::function<void()> shutdown = [] {};
    int inits = 0;
    int frames = 0;
    int shutdowns = 0;
    HWND window = nullptr;
};

GameScript game;

}  // namespace

// Defined outside the unnamed namespace, since WinMain has to link to it. The window is noted
// before the closure runs, so that TearDown can destroy it even when the closure reports failure.
int GameInit() {
    ++game.inits;
    game.window = appContext->window;
    return game.init();
}

// The closure gets the number before the increment: frames count from 0, and a run that ends in
// frame 2 leaves game.frames at 3.
int GameFrame() { return game.frame(game.frames++); }

int GameShutdown() {
    ++game.shutdowns;
    game.shutdown();
    return 0;
}

namespace {

char commandLine[] = "";

class WinMainTest : public testing::Test {
protected:
    // This also drops the previous test's closures, which may hold references to locals that no
    // longer exist.
    void SetUp() override { game = GameScript(); }
    void TearDown() override {
        platform::test::SetKeyScript(nullptr);
        platform::test::SetWindowFrame(0, 0, 0, 0);
        platform::test::SetDesktopSize(0, 0);
        // A run that ends by a frame's request leaves its window open, so it is destroyed here.
        DestroyWindow(game.window);
        MSG msg;
        // The queue is emptied last, after the messages that destroying the window may post; a
        // leftover WM_QUIT could end the next test's loop early.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    int RunWinMain() { return WinMain(platform::ModuleInstance(), nullptr, commandLine, SW_SHOWDEFAULT); }
};

TEST_F(WinMainTest, OpensTheGameWindowCentredWithAnEightHundredBySixHundredClientArea) {
    // The frame adds 8 + 8 to the width and 31 + 8 to the height, giving an 816 by 639 window. Its
    // left edge is (1920 - 816) / 2 = 552. The top is 540 - 319 = 221, each half rounded down by
    // itself; halving the difference would give 220.
    platform::test::SetWindowFrame(8, 31, 8, 8);
    platform::test::SetDesktopSize(1920, 1080);
    game.init = [] {
        EXPECT_EQ(appContext->instance, platform::ModuleInstance());
        EXPECT_EQ(appContext->quit, 0);
        EXPECT_EQ(appContext->width, 800);
        EXPECT_EQ(appContext->height, 600);
        SDL_Window* sdl = platform::SdlWindowOf(appContext->window);
        EXPECT_NE(sdl, nullptr);
        // ASSERT_NE cannot be used in a lambda that returns int, so the null case leaves by hand,
        // and the 1 makes start-up fail.
        if (!sdl) return 1;
        EXPECT_STREQ(SDL_GetWindowTitle(sdl), u8"Velmoria お試し版");
        EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN);
        RECT client = {}, window = {};
        GetClientRect(appContext->window, &client);
        GetWindowRect(appContext->window, &window);
        EXPECT_EQ(client.right, 800);
        EXPECT_EQ(client.bottom, 600);
        EXPECT_EQ(window.left, 552);
        EXPECT_EQ(window.top, 221);
        EXPECT_EQ(window.right, 552 + 816);
        EXPECT_EQ(window.bottom, 221 + 639);
        // The X11 window class is the Win32 class name (SDL reads it when video starts).
        EXPECT_STREQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), "tes");
        return 0;
    };
    game.frame = [](int) { return -1; };
    EXPECT_EQ(RunWinMain(), 0);
    EXPECT_EQ(game.inits, 1);
}

TEST_F(WinMainTest, ClosingTheWindowEndsTheLoopAfterTheFrameOfThatPass) {
    // Starts as true so that the test fails if frame 4 never runs.
    bool aliveInLastFrame = true;
    game.frame = [&](int frame) {
        if (frame == 3) platform::test::PostWindowClose(appContext->window);
        // The pass that removes WM_CLOSE handles it before its frame: the window is gone.
        if (frame == 4) aliveInLastFrame = platform::IsWindowAlive(appContext->window);
        return 0;
    };
    EXPECT_EQ(RunWinMain(), 0);
    EXPECT_EQ(game.frames, 5);
    EXPECT_FALSE(aliveInLastFrame);
    EXPECT_EQ(game.shutdowns, 1);
    EXPECT_FALSE(platform::IsWindowAlive(game.window));
}

TEST_F(WinMainTest, CtrlCInTheTerminalEndsTheGameAsTheCloseButtonDoes) {
    game.frame = [](int frame) {
        // The signal is raised during frame 2, and the pass after it still runs its frame, so
        // frames 0 to 3 make four.
        if (frame == 2) std::raise(SIGINT);
        return 0;
    };
    EXPECT_EQ(RunWinMain(), 0);
    EXPECT_EQ(game.frames, 4);
    EXPECT_EQ(game.shutdowns, 1);
}

TEST_F(WinMainTest, AFrameAskingForTheEndIsTheLastFrame) {
    // The -1 tells a shutdown that never ran from one that saw quit still at 0.
    int quitSeenByShutdown = -1;
    game.frame = [](int frame) { return frame == 2 ? -1 : 0; };
    game.shutdown = [&] { quitSeenByShutdown = appContext->quit; };
    EXPECT_EQ(RunWinMain(), 0);
    EXPECT_EQ(game.frames, 3);
    EXPECT_EQ(game.shutdowns, 1);
    EXPECT_EQ(quitSeenByShutdown, 1);
    // The loop ended on WM_QUIT, not on the window's destruction.
    EXPECT_TRUE(platform::IsWindowAlive(game.window));
}

TEST_F(WinMainTest, PassesWithoutMessagesKeepRunningFrames) {
    // A loop that waited for a message before each frame would hang here, as nothing is posted
    // between frames.
    game.frame = [](int frame) { return frame == 1000 ? -1 : 0; };
    EXPECT_EQ(RunWinMain(), 0);
    EXPECT_EQ(game.frames, 1001);
    EXPECT_EQ(game.shutdowns, 1);
}

TEST_F(WinMainTest, AFailedGameInitEndsAtOnce) {
    // Even a failed start makes WinMain return 0. GameShutdown is not called then, so GameInit
    // cannot count on it to release what it had already made.
    game.init = [] { return 1; };
    EXPECT_EQ(RunWinMain(), 0);
    EXPECT_EQ(game.inits, 1);
    EXPECT_EQ(game.frames, 0);
    EXPECT_EQ(game.shutdowns, 0);
}

TEST_F(WinMainTest, AScriptedKeyboardDrivesTheRunFrameByFrame) {
    InputSystem inputSystem;
    Keyboard keyboard;
    game.init = [&] {
        // The devices need the window, which exists only from GameInit on. They are released in
        // reverse order in the shutdown closure.
        inputSystem.Create(appContext->instance, appContext->window);
        return keyboard.Create(&inputSystem, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    };
    game.frame = [&](int) {
        keyboard.Poll();
        return keyboard.IsKeyDown(DIK_ESCAPE) ? -1 : 0;
    };
    game.shutdown = [&] {
        keyboard.Release();
        inputSystem.Release();
    };
    // The keyboard is polled once a frame and reads count from 0, so Escape goes down in the
    // eleventh frame. DirectInput marks a pressed key with the high bit, 0x80.
    platform::test::SetKeyScript([](int read, unsigned char keys[256]) {
        if (read == 10) keys[DIK_ESCAPE] = 0x80;
    });
    EXPECT_EQ(RunWinMain(), 0);
    EXPECT_EQ(game.frames, 11);
    EXPECT_EQ(game.shutdowns, 1);
}

}  // namespace
