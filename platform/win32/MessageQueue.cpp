#include "win32/MessageQueue.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

#include "win32/WindowList.h"

namespace platform {
namespace {

std::deque<MSG>& Queue() {
    static std::deque<MSG> queue;
    return queue;
}

// PostQuitMessage sets this; WM_QUIT is made when no posted message is left before it.
bool quitPosted = false;
int quitCode = 0;

void PostToQueue(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Queue().push_back({window, message, wParam, lParam, SDL_GetTicks(), {0, 0}});
}

// Turns the SDL events since the last pump into posted messages: a window's close request
// and SDL's quit request (SIGINT, SIGTERM) become WM_CLOSE. The keyboard state that the
// DirectInput keyboard reads is updated on the way.
void PumpEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            for (HWND window : OpenWindows()) PostToQueue(window, WM_CLOSE, 0, 0);
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
            if (HWND window = WindowOfSdlId(event.window.windowID)) PostToQueue(window, WM_CLOSE, 0, 0);
        }
    }
}

bool InRange(UINT message, UINT filterMin, UINT filterMax) {
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

}  // namespace

void DiscardMessagesOf(HWND window) {
    std::deque<MSG>& queue = Queue();
    queue.erase(std::remove_if(queue.begin(), queue.end(), [window](const MSG& msg) { return msg.hwnd == window; }),
                queue.end());
}

}  // namespace platform

using namespace platform;

BOOL WINAPI PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage) {
    if (!msg) return FALSE;
    PumpEvents();
    std::deque<MSG>& queue = Queue();
    for (auto posted = queue.begin(); posted != queue.end(); ++posted) {
        if ((window && posted->hwnd != window) || !InRange(posted->message, filterMin, filterMax)) continue;
        *msg = *posted;
        if (removeMessage & PM_REMOVE) queue.erase(posted);
        return TRUE;
    }
    // WM_QUIT belongs to the thread, not to a window, and passes any range filter.
    if (quitPosted && !window) {
        *msg = {nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0, SDL_GetTicks(), {0, 0}};
        if (removeMessage & PM_REMOVE) quitPosted = false;
        return TRUE;
    }
    return FALSE;
}

// Only key messages are translated, and the queue holds none.
BOOL WINAPI TranslateMessage(const MSG*) { return FALSE; }

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (!msg) return 0;
    WNDPROC procedure = ProcedureOf(msg->hwnd);
    return procedure ? procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

void WINAPI PostQuitMessage(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
}
