/*
 * Guards the key bytes with a small state machine: a data format must be set before Acquire, and
 * Acquire must succeed before GetDeviceState. With foreground access both also need the keyboard
 * focus, and a read without it drops the acquisition, so the caller must acquire again. An
 * installed key script takes precedence over the real keyboard.
 */
#include "dinput/SystemKeyboard.h"

#include <SDL.h>

#include "dinput/InputEndWatch.h"
#include "dinput/KeyScript.h"
#include "dinput/ScanCodeMap.h"
#include "dinput/X11Keymap.h"
#include "win32/Window.h"

namespace platform {

SystemKeyboard::~SystemKeyboard() { ReportInputEnd("SystemKeyboard"); }

HRESULT SystemKeyboard::SetDataFormat(LPCDIDATAFORMAT format) {
    if (acquired_) return DIERR_ACQUIRED;
    if (!format || format->dwSize != sizeof(DIDATAFORMAT) || format->dwObjSize != sizeof(DIOBJECTDATAFORMAT) ||
        format->dwDataSize != c_dfDIKeyboard.dwDataSize || format->dwNumObjs != c_dfDIKeyboard.dwNumObjs)
        return DIERR_INVALIDPARAM;
    formatSet_ = true;
    return DI_OK;
}

HRESULT SystemKeyboard::SetCooperativeLevel(HWND window, DWORD flags) {
    // Equal flags in a pair mean that neither or both were given, so the tests below demand
    // exactly one of each.
    bool exclusive = flags & DISCL_EXCLUSIVE, nonExclusive = flags & DISCL_NONEXCLUSIVE;
    bool foreground = flags & DISCL_FOREGROUND, background = flags & DISCL_BACKGROUND;
    // Exclusive background access is not available for the keyboard.
    if (exclusive == nonExclusive || foreground == background || (exclusive && background) ||
        (flags & ~(DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_NOWINKEY)))
        return DIERR_INVALIDPARAM;
    if (!IsWindowAlive(window)) return E_HANDLE;
    window_ = window;
    display_ = X11DisplayOf(SdlWindowOf(window));
    level_ = flags;
    return DI_OK;
}

HRESULT SystemKeyboard::Acquire() {
    if (!formatSet_) return DIERR_INVALIDPARAM;
    // Checked before acquired_, so a repeated Acquire without focus reports the failure rather
    // than DI_NOEFFECT.
    if (!MayRead()) return DIERR_OTHERAPPHASPRIO;
    if (acquired_) return DI_NOEFFECT;
    acquired_ = true;
    return DI_OK;
}

HRESULT SystemKeyboard::Unacquire() {
    if (!acquired_) return DI_NOEFFECT;
    acquired_ = false;
    return DI_OK;
}

HRESULT SystemKeyboard::GetDeviceState(DWORD size, LPVOID data) {
    if (!data || !formatSet_ || size != c_dfDIKeyboard.dwDataSize) return DIERR_INVALIDPARAM;
    if (!acquired_) return DIERR_NOTACQUIRED;
    if (!MayRead()) {
        acquired_ = false;
        return DIERR_INPUTLOST;
    }
    unsigned char* keys = static_cast<unsigned char*>(data);
    if (!RunKeyScript(keys)) ReadSystemKeyboard(display_, keys);
    return DI_OK;
}

bool SystemKeyboard::MayRead() const {
    if (!(level_ & DISCL_FOREGROUND)) return true;
    SDL_Window* window = SdlWindowOf(window_);
    // SDL returns null when no window has the focus, so a missing window must be ruled out first
    // or the two nulls would match.
    return window && SDL_GetKeyboardFocus() == window;
}

}  // namespace platform
