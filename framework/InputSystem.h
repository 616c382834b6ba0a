// The DirectInput 8 object of the program's instance and window.
#pragma once

#include <dinput.h>

class InputSystem {
public:
    InputSystem() : instance(nullptr), window(nullptr), input(nullptr) {}

    // 0 done; -1 null instance; -2 null window; -3 DirectInput8Create failed, its HRESULT
    // written through result when that is not null.
    int Create(HINSTANCE instance, HWND window, HRESULT* result = nullptr);

    void Release() {
        if (input) input->Release();
        instance = nullptr;
        window = nullptr;
        input = nullptr;
    }

    HINSTANCE instance;
    HWND window;  // the window for which the keyboard's cooperative level is set
    IDirectInput8A* input;
};
