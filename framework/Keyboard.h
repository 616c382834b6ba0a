// The system keyboard, read once per frame into 256 key bytes (one per DIK_ code).
#pragma once

#include <cstdint>
#include <cstring>

#include <dinput.h>

#include "InputSystem.h"

class Keyboard {
public:
    Keyboard() : device(nullptr), enabled(1) { std::memset(keyState, 0, sizeof(keyState)); }

    // 0 done; -1 null input system or cooperative level refused; -3 no DirectInput interface
    // or no device; -2 data format refused.
    int Create(InputSystem* inputSystem, DWORD cooperativeLevel);

    // Reads the key states; a lost input is acquired again for the next poll.
    void Poll() {
        if (!enabled || !device) return;
        if (device->GetDeviceState(sizeof(keyState), keyState) == DIERR_INPUTLOST) device->Acquire();
    }

    bool IsKeyDown(int scanCode) const {
        return enabled && device && scanCode >= 0 && scanCode < 256 && (keyState[scanCode] & 0x80);
    }

    void Release() {
        if (device) {
            device->Unacquire();
            device->Release();
        }
        device = nullptr;
        enabled = 1;
        std::memset(keyState, 0, sizeof(keyState));
    }

    IDirectInputDevice8A* device;
    uint8_t enabled;
    uint8_t keyState[256];
};
