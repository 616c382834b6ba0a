/*
 * Answers geometry queries from values a test fixed, else from SDL, with a fallback when SDL gives
 * none. The test setters write file-level state that FrameOf and DesktopRect read on each call, so
 * a change lasts until it is overwritten.
 */
#include "win32/WindowFrame.h"

#include <SDL.h>

#include "win32/TestSeams.h"
#include "win32/Video.h"

namespace platform {
namespace {

constexpr WindowFrame kNominalFrame = {8, 31, 8, 8};
WindowFrame fixedFrame = {0, 0, 0, 0};
RECT fixedDesktop = {0, 0, 0, 0};

bool IsZero(const WindowFrame& frame) {
    return frame.left == 0 && frame.top == 0 && frame.right == 0 && frame.bottom == 0;
}

}  // namespace

WindowFrame FrameOf(SDL_Window* window) {
    // All zeros means that no frame is fixed.
    if (!IsZero(fixedFrame)) return fixedFrame;
    WindowFrame reported = {0, 0, 0, 0};
    // SDL's order is top, left, bottom, right, unlike the struct's.
    if (SDL_GetWindowBordersSize(window, &reported.top, &reported.left, &reported.bottom, &reported.right) == 0 &&
        !IsZero(reported))
        return reported;
    return kNominalFrame;
}

RECT DesktopRect() {
    if (fixedDesktop.right > fixedDesktop.left && fixedDesktop.bottom > fixedDesktop.top) return fixedDesktop;
    SDL_Rect bounds;
    if (!StartVideo() || SDL_GetDisplayBounds(0, &bounds) != 0) return {0, 0, 0, 0};
    // RECT holds edges, not sizes: x 1920 with w 1280 gives right 3200.
    return {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

namespace test {

void SetWindowFrame(int left, int top, int right, int bottom) { fixedFrame = {left, top, right, bottom}; }

void SetDesktopRect(int left, int top, int right, int bottom) { fixedDesktop = {left, top, right, bottom}; }

void SetDesktopSize(int width, int height) { SetDesktopRect(0, 0, width, height); }

}  // namespace test
}  // namespace platform
