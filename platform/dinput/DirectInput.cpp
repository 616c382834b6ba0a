// The DirectInput 8 object: makes the system keyboard device.
#include <new>

#include <dinput.h>

#include "com/ComObject.h"
#include "dinput/InputEndWatch.h"
#include "dinput/SystemKeyboard.h"
#include "win32/Module.h"

namespace {

class DirectInput : public platform::ComObject<IDirectInput8A, &IID_IDirectInput8A> {
public:
    ~DirectInput() override { platform::ReportInputEnd("DirectInput"); }

    HRESULT CreateDevice(REFGUID guid, LPDIRECTINPUTDEVICE8A* device, LPUNKNOWN outer) override {
        if (!device) return DIERR_INVALIDPARAM;
        *device = nullptr;
        // The result is already null here, so the caller never sees a stale pointer after this or
        // a later failure.
        if (outer) return CLASS_E_NOAGGREGATION;
        if (guid != GUID_SysKeyboard) return DIERR_DEVICENOTREG;
        *device = new (std::nothrow) platform::SystemKeyboard;
        return *device ? DI_OK : DIERR_OUTOFMEMORY;
    }
};

}  // namespace

HRESULT WINAPI DirectInput8Create(HINSTANCE instance, DWORD version, REFIID riid, LPVOID* out, LPUNKNOWN outer) {
    if (!out) return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (!platform::IsModuleInstance(instance)) return DIERR_INVALIDPARAM;
    // Only 0x0800 passes: 0x0700 is reported as too old, 0x0900 as too new.
    if (version < 0x0800) return DIERR_OLDDIRECTINPUTVERSION;
    if (version > 0x0800) return DIERR_BETADIRECTINPUTVERSION;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (riid != IID_IDirectInput8A) return DIERR_NOINTERFACE;
    // The pointer is converted to the interface type before it goes into the untyped result,
    // because the caller will read it back as that interface and a base class may lie at a
    // different address.
    IDirectInput8A* input = new (std::nothrow) DirectInput;
    if (!input) return DIERR_OUTOFMEMORY;
    *out = input;
    return DI_OK;
}
