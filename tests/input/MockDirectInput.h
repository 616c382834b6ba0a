// GoogleMock doubles of the DirectInput interfaces, for failures the platform cannot make.
#pragma once

#include <dinput.h>

#include <gmock/gmock.h>

// Release is mocked like the other methods, so it counts no references and deletes nothing. That
// lets a fixture hold the mock as a plain member.
class MockDirectInputDevice : public IDirectInputDevice8A {
public:
    MOCK_METHOD(HRESULT, QueryInterface, (REFIID, void**), (override));
    MOCK_METHOD(ULONG, AddRef, (), (override));
    MOCK_METHOD(ULONG, Release, (), (override));
    MOCK_METHOD(HRESULT, SetDataFormat, (LPCDIDATAFORMAT), (override));
    MOCK_METHOD(HRESULT, SetCooperativeLevel, (HWND, DWORD), (override));
    MOCK_METHOD(HRESULT, Acquire, (), (override));
    MOCK_METHOD(HRESULT, Unacquire, (), (override));
    MOCK_METHOD(HRESULT, GetDeviceState, (DWORD, LPVOID), (override));
};

class MockDirectInput : public IDirectInput8A {
public:
    MOCK_METHOD(HRESULT, QueryInterface, (REFIID, void**), (override));
    MOCK_METHOD(ULONG, AddRef, (), (override));
    MOCK_METHOD(ULONG, Release, (), (override));
    // Without an action this returns 0, which is DI_OK, but writes no device. A test that needs
    // one must set the second argument itself.
    MOCK_METHOD(HRESULT, CreateDevice, (REFGUID, LPDIRECTINPUTDEVICE8A*, LPUNKNOWN), (override));
};
