/*
 * Checks how AppWindow registers a class, creates its window, and sizes and centres it. The tests
 * go through Register and then Create, which stores the handle in app.window; FitClient and Centre
 * act on that handle. The window frame and the desktop size are fixed beforehand, so each expected
 * rectangle can be worked out by hand.
 */
#include "AppWindow.h"

#include <SDL.h>

#include "WindowTestSupport.h"
#include "win32/Module.h"
#include "win32/Window.h"
#include "win32/WindowClass.h"

namespace {

class AppWindowTest : public WindowTest {
protected:
    void SetUp() override {
        // The base clears the recorded messages here, and its TearDown sets the frame and desktop
        // back to 0, so the two values below last for one test.
        WindowTest::SetUp();
        platform::test::SetWindowFrame(8, 31, 8, 8);  // 16 by 39
        platform::test::SetDesktopSize(1920, 1080);
    }
    void TearDown() override {
        // The base fixture destroys only windows made by NewWindow, so this one is destroyed here.
        // A test that stores a made-up handle must have replaced it by now.
        if (app.window) DestroyWindow(app.window);
        WindowTest::TearDown();
    }

    // Registers and creates under one class name; when Register fails, Create is not called. The
    // window is asked for with size 0 by 0, so tests that need a real size call FitClient
    // afterwards.
    bool CreateGameLikeWindow(const char* className) {
        return app.Register(instance, RecordingProc, className, nullptr, nullptr, 0, nullptr, nullptr,
                            CS_HREDRAW | CS_VREDRAW, 0, 0) &&
               app.Create(instance, SW_SHOWDEFAULT, className, "title", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr,
                          nullptr, nullptr);
    }

    RECT WindowRect() {
        RECT rect = {0, 0, 0, 0};
        GetWindowRect(app.window, &rect);
        return rect;
    }

    AppWindow app = {};
    HINSTANCE instance = platform::ModuleInstance();
};

TEST_F(AppWindowTest, RegisterFillsInTheApplicationIconArrowCursorAndWhiteBrush) {
    // A made-up handle, only compared and never used as a window: it shows that Register leaves
    // app.window alone.
    HWND untouched = reinterpret_cast<HWND>(0x1234);
    app.window = untouched;
    ASSERT_TRUE(app.Register(instance, RecordingProc, "defaults", nullptr, nullptr, 0, nullptr, nullptr,
                             CS_HREDRAW | CS_VREDRAW, 0, 0));
    EXPECT_EQ(app.window, untouched);
    app.window = nullptr;

    const WNDCLASSA* registered = platform::FindWindowClass("defaults");
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->hIcon, LoadIconA(nullptr, IDI_APPLICATION));
    EXPECT_EQ(registered->hCursor, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(registered->hbrBackground, GetStockObject(WHITE_BRUSH));
    // The comparisons above would also hold if both sides were null, so the handles are checked
    // for that separately.
    EXPECT_NE(registered->hIcon, nullptr);
    EXPECT_NE(registered->hCursor, nullptr);
    EXPECT_NE(registered->hbrBackground, nullptr);
    // CS_HREDRAW is 2 and CS_VREDRAW is 1, together 3.
    EXPECT_EQ(registered->style, 3u);
    EXPECT_EQ(registered->lpfnWndProc, RecordingProc);
    EXPECT_EQ(registered->hInstance, instance);
}

TEST_F(AppWindowTest, RegisterUsesGivenIconCursorAndBrushUnchanged) {
    // Only the addresses of these two matter, as handles that must come back unchanged.
    HICON__ icon, cursor;
    HBRUSH brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(app.Register(instance, RecordingProc, "given", nullptr, &icon, 0, &cursor, brush, 0, 4, 8));
    const WNDCLASSA* registered = platform::FindWindowClass("given");
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->hIcon, &icon);
    EXPECT_EQ(registered->hCursor, &cursor);
    EXPECT_EQ(registered->hbrBackground, brush);
    EXPECT_EQ(registered->cbClsExtra, 4);
    EXPECT_EQ(registered->cbWndExtra, 8);
}

TEST_F(AppWindowTest, RegisteringAClassNameTwiceFails) {
    ASSERT_TRUE(app.Register(instance, RecordingProc, "twice", nullptr, nullptr, 0, nullptr, nullptr, 0, 0, 0));
    // Class names are compared without regard to case, so this counts as the same name.
    EXPECT_FALSE(app.Register(instance, RecordingProc, "TWICE", nullptr, nullptr, 0, nullptr, nullptr, 0, 0, 0));
}

TEST_F(AppWindowTest, FailedCreationStoresANullHandle) {
    // Starting from a handle that is not null proves that the failing Create writes the null
    // itself.
    app.window = reinterpret_cast<HWND>(0x1234);
    EXPECT_FALSE(app.Create(instance, SW_SHOWDEFAULT, "never registered", "title", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0,
                            nullptr, nullptr, nullptr));
    EXPECT_EQ(app.window, nullptr);
}

TEST_F(AppWindowTest, CreateShowsTheWindow) {
    ASSERT_TRUE(CreateGameLikeWindow("shown"));
    ASSERT_NE(platform::SdlWindowOf(app.window), nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(platform::SdlWindowOf(app.window)) & SDL_WINDOW_SHOWN);
}

TEST_F(AppWindowTest, FitClientAddsTheFrameToTheWantedClientSize) {
    ASSERT_TRUE(CreateGameLikeWindow("fit"));
    app.FitClient(10, 10, 800, 600);
    // The frame adds 16 and 39: 800 + 16 = 816 and 600 + 39 = 639.
    EXPECT_EQ(WindowRect(), (RECT{10, 10, 10 + 816, 10 + 639}));
    RECT client = {0, 0, 0, 0};
    GetClientRect(app.window, &client);
    EXPECT_EQ(client, (RECT{0, 0, 800, 600}));
}

TEST_F(AppWindowTest, CentreUsesTheDesktopsRightAndBottomEdges) {
    ASSERT_TRUE(CreateGameLikeWindow("centre"));
    app.FitClient(10, 10, 800, 600);
    // Each term is halved on its own, which shows in the height: (1080 - 639) / 2 would give 220
    // instead of 221.
    app.Centre();
    // 1920 / 2 - 816 / 2 = 552, 1080 / 2 - 639 / 2 = 540 - 319 = 221.
    EXPECT_EQ(WindowRect(), (RECT{552, 221, 552 + 816, 221 + 639}));
}

TEST_F(AppWindowTest, CentreOnAnOddDesktopTruncatesEachTerm) {
    // Replaces the size from SetUp. The halves are dropped: 1365 / 2 = 682, 767 / 2 = 383 and 639
    // / 2 = 319.
    platform::test::SetDesktopSize(1365, 767);
    ASSERT_TRUE(CreateGameLikeWindow("odd"));
    app.FitClient(10, 10, 800, 600);
    app.Centre();
    // 682 - 408 = 274, 383 - 319 = 64.
    EXPECT_EQ(WindowRect(), (RECT{274, 64, 274 + 816, 64 + 639}));
}

TEST_F(AppWindowTest, CentreOnADesktopAwayFromTheOriginHalvesItsEdgesNotItsSize) {
    // The desktop is still 1920 by 1080 but starts at 100, 50. Halving its right and bottom edges
    // moves the window by half that offset: 552 + 50 = 602 and 221 + 25 = 246.
    platform::test::SetDesktopRect(100, 50, 2020, 1130);
    ASSERT_TRUE(CreateGameLikeWindow("offset"));
    app.FitClient(10, 10, 800, 600);
    app.Centre();
    // 2020 / 2 - 816 / 2 = 602, 1130 / 2 - 639 / 2 = 565 - 319 = 246.
    EXPECT_EQ(WindowRect(), (RECT{602, 246, 602 + 816, 246 + 639}));
}

TEST_F(AppWindowTest, SizingWithoutAWindowChangesNothing) {
    ASSERT_TRUE(CreateGameLikeWindow("other"));
    app.FitClient(10, 10, 800, 600);
    HWND window = app.window;
    // The real window is kept aside while the handle is null, so a stray move would show in its
    // rectangle. It is put back for WindowRect and for TearDown.
    app.window = nullptr;
    app.FitClient(0, 0, 100, 100);
    app.Centre();
    app.window = window;
    EXPECT_EQ(WindowRect(), (RECT{10, 10, 826, 649}));
}

}  // namespace
