/*
 * Checks the window calls on top of SDL: rectangles with and without the frame, the desktop,
 * titles, visibility, and the life of a handle from creation to destruction. Windows come from the
 * fixture's NewWindow, whose procedure records its messages. Expected sizes follow from one rule:
 * the client area is the window less its frame, but at least one pixel each way.
 */
#include <SDL.h>

#include "WindowTestSupport.h"
#include "win32/Window.h"

namespace {

// Reports a failed call with EXPECT, since ASSERT cannot be used in a function that returns a
// value; the zeroed rectangle then keeps the result defined.
RECT WindowRectOf(HWND window) {
    RECT rect = {0, 0, 0, 0};
    EXPECT_TRUE(GetWindowRect(window, &rect));
    return rect;
}

RECT ClientRectOf(HWND window) {
    RECT rect = {0, 0, 0, 0};
    EXPECT_TRUE(GetClientRect(window, &rect));
    return rect;
}

TEST_F(WindowTest, WithoutAReportedFrameAWindowHasTheNominalFrame) {
    // The offscreen driver reports no borders.
    HWND window = NewWindow(100, 50, 640, 480);
    EXPECT_EQ(WindowRectOf(window), (RECT{100, 50, 740, 530}));
    // The nominal frame takes 16 and 39: 640 - 16 = 624 and 480 - 39 = 441. The client rectangle
    // starts at 0, 0 wherever the window is.
    EXPECT_EQ(ClientRectOf(window), (RECT{0, 0, 624, 441}));
    int width = 0, height = 0;
    EXPECT_TRUE(platform::ClientSizeOf(window, &width, &height));
    EXPECT_EQ(width, 624);
    EXPECT_EQ(height, 441);
}

TEST_F(WindowTest, MoveWindowGivesTheClientAreaThatTheFrameLeaves) {
    // Four different widths, so a mixed-up side would show: 3 + 5 = 8 comes off the width and 20 +
    // 7 = 27 off the height, leaving 392 by 273.
    platform::test::SetWindowFrame(3, 20, 5, 7);
    HWND window = NewWindow();
    ASSERT_TRUE(MoveWindow(window, -10, 30, 400, 300, TRUE));
    EXPECT_EQ(WindowRectOf(window), (RECT{-10, 30, 390, 330}));
    EXPECT_EQ(ClientRectOf(window), (RECT{0, 0, 392, 273}));
}

TEST_F(WindowTest, AWindowSmallerThanItsFrameKeepsOneClientPixel) {
    platform::test::SetWindowFrame(8, 31, 8, 8);
    HWND window = NewWindow(0, 0, 0, 0);
    EXPECT_EQ(ClientRectOf(window), (RECT{0, 0, 1, 1}));
    // The window grows to hold that pixel: 1 + 16 = 17 and 1 + 39 = 40.
    EXPECT_EQ(WindowRectOf(window), (RECT{0, 0, 17, 40}));
}

TEST_F(WindowTest, TheDesktopIsTheDisplayBounds) {
    RECT desktop = WindowRectOf(GetDesktopWindow());
    SDL_Rect bounds;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    // SDL gives a position and a size, while RECT holds edges, hence the sums.
    EXPECT_EQ(desktop, (RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h}));
    EXPECT_EQ(ClientRectOf(GetDesktopWindow()), (RECT{0, 0, bounds.w, bounds.h}));
    // The desktop can be measured like a window but not moved.
    EXPECT_FALSE(MoveWindow(GetDesktopWindow(), 0, 0, 10, 10, TRUE));
}

TEST_F(WindowTest, TheTitleReachesSdlAsUtf8) {
    HWND window = NewWindow(0, 0, 320, 240, "Velmoria \x82\xa8\x8e\x8e\x82\xb5\x94\xc5");
    EXPECT_STREQ(SDL_GetWindowTitle(platform::SdlWindowOf(window)), u8"Velmoria お試し版");
}

TEST_F(WindowTest, EveryWindowCanCarryOpenGl) {
    HWND window = NewWindow();
    EXPECT_TRUE(SDL_GetWindowFlags(platform::SdlWindowOf(window)) & SDL_WINDOW_OPENGL);
}

TEST_F(WindowTest, ShowWindowReportsTheEarlierVisibility) {
    HWND window = NewWindow();
    SDL_Window* sdl = platform::SdlWindowOf(window);
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN);
    // The result tells whether the window was visible before the call, not whether the call
    // worked. NewWindow leaves its window hidden, so the first call gives false.
    EXPECT_FALSE(ShowWindow(window, SW_SHOWDEFAULT));
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN);
    EXPECT_TRUE(ShowWindow(window, SW_HIDE));
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN);
}

TEST_F(WindowTest, UnknownWindowsAreRefused) {
    HWND unknown = reinterpret_cast<HWND>(0x77);
    // Marker values: the refused calls must not write to the rectangle.
    RECT rect = {1, 2, 3, 4};
    EXPECT_FALSE(GetWindowRect(unknown, &rect));
    EXPECT_FALSE(GetClientRect(nullptr, &rect));
    EXPECT_EQ(rect, (RECT{1, 2, 3, 4}));
    EXPECT_FALSE(MoveWindow(unknown, 0, 0, 10, 10, TRUE));
    EXPECT_FALSE(ShowWindow(unknown, SW_SHOW));
    EXPECT_FALSE(UpdateWindow(unknown));
    EXPECT_FALSE(DestroyWindow(unknown));
    EXPECT_EQ(platform::SdlWindowOf(unknown), nullptr);
    EXPECT_FALSE(platform::IsWindowAlive(unknown));
    // ClientSizeOf differs from the rectangle calls here: on failure it sets both sizes to 0.
    int width = 5, height = 5;
    EXPECT_FALSE(platform::ClientSizeOf(unknown, &width, &height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST_F(WindowTest, CreationNeedsARegisteredClass) {
    EXPECT_EQ(
        CreateWindowExA(0, "no such class", "t", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(CreateWindowExA(0, nullptr, "t", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowTest, DestroyWindowSendsWmDestroyAndForgetsTheWindow) {
    HWND window = NewWindow();
    ASSERT_TRUE(DestroyWindow(window));
    ASSERT_EQ(ReceivedMessages().size(), 1u);
    EXPECT_EQ(ReceivedMessages()[0].window, window);
    EXPECT_EQ(ReceivedMessages()[0].message, static_cast<UINT>(WM_DESTROY));
    EXPECT_FALSE(platform::IsWindowAlive(window));
    EXPECT_EQ(platform::SdlWindowOf(window), nullptr);
    // A second destroy is refused and sends no further WM_DESTROY. The fixture's TearDown relies
    // on this, as it destroys each window from NewWindow again.
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(ReceivedMessages().size(), 1u);
}

// A handle kept after its window is gone must not come to mean a newer window.
TEST_F(WindowTest, HandlesAreNotReused) {
    HWND first = NewWindow();
    DestroyWindow(first);
    HWND second = NewWindow();
    EXPECT_NE(first, second);
    EXPECT_FALSE(platform::IsWindowAlive(first));
}

}  // namespace
