/*
 * Opens the system keyboard through an InputSystem, which must have been created first; the data
 * format has to be set before the device can be acquired.
 */
#include "Keyboard.h"

int Keyboard::Create(InputSystem* inputSystem, DWORD cooperativeLevel) {
    if (!inputSystem) return -1;
    Release();
    if (!inputSystem->input) return -3;
    if (FAILED(inputSystem->input->CreateDevice(GUID_SysKeyboard, &device, nullptr))) {
        device = nullptr;
        return -3;
    }
    if (FAILED(device->SetDataFormat(&c_dfDIKeyboard))) return -2;
    if (FAILED(device->SetCooperativeLevel(inputSystem->window, cooperativeLevel))) return -1;
    device->Acquire();
    return 0;
}
