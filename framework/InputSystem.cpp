/*
 * Opens DirectInput 8 for one instance and window, dropping an earlier object only after both
 * arguments pass; the window is merely stored here.
 */
#include "InputSystem.h"

int InputSystem::Create(HINSTANCE instance, HWND window, HRESULT* result) {
    if (!instance) return -1;
    if (!window) return -2;
    Release();
    this->instance = instance;
    this->window = window;
    HRESULT hr = DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                    reinterpret_cast<LPVOID*>(&input), nullptr);
    if (FAILED(hr)) {
        if (result) *result = hr;
        return -3;
    }
    return 0;
}
