// The system keyboard device of DirectInput 8: 256 key bytes read from the X server's keymap
// when the window is on X11, otherwise from SDL's keyboard state, or from the test's key script
// when one is set.
#pragma once

#include <dinput.h>

#include "com/ComObject.h"

struct _XDisplay;

namespace platform {

class SystemKeyboard : public ComObject<IDirectInputDevice8A, &IID_IDirectInputDevice8A> {
public:
    ~SystemKeyboard() override;

    HRESULT SetDataFormat(LPCDIDATAFORMAT format) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT Acquire() override;
    HRESULT Unacquire() override;
    HRESULT GetDeviceState(DWORD size, LPVOID data) override;

private:
    // Foreground access reads only while the window has the keyboard focus.
    bool MayRead() const;

    bool formatSet_ = false;
    bool acquired_ = false;
    HWND window_ = nullptr;
    _XDisplay* display_ = nullptr;  // the window's X display, when it has one
    DWORD level_ = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
};

}  // namespace platform
