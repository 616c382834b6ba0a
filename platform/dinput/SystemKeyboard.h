// The system keyboard device of DirectInput 8: 256 key bytes read from SDL's keyboard state,
// or from the test's key script when one is set.
#pragma once

#include <dinput.h>

#include "com/ComObject.h"

namespace platform {

class SystemKeyboard : public ComObject<IDirectInputDevice8A, &IID_IDirectInputDevice8A> {
public:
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
    DWORD level_ = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
};

}  // namespace platform
