/*
 * Tests the platform's DirectInput keyboard, which reads its keys from SDL. The fixture makes a
 * window, an interface and a raw device, and the tests take the device through format, level,
 * acquisition and reading, checking the code returned when a step is missing or refused. The key
 * bytes come from SDL's state array, or from a key script while one is set. The last test puts
 * InputSystem and Keyboard on top of the same path.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>

#include "InputSystem.h"
#include "Keyboard.h"
#include "dinput/KeyScript.h"
#include "win32/Module.h"
#include "win32/Window.h"

namespace {

// Background access is what lets Acquire succeed here, as the offscreen test windows never have
// the focus that foreground access needs.
constexpr DWORD kGameLevel = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// The class is registered once per process, since registering the same name again would fail.
// After a failed registration the flag stays false and the next call tries again. The caller must
// destroy the window.
HWND MakeWindow() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Proc;
        windowClass.lpszClassName = "keyboard test";
        registered = RegisterClassA(&windowClass) != 0;
    }
    return CreateWindowExA(0, "keyboard test", "keys", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                           nullptr);
}

// The platform's own DirectInput object and system keyboard device.
class SystemKeyboardTest : public testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, which is why it checks
    // both interface pointers.
    void SetUp() override {
        window = MakeWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(DirectInput8Create(platform::ModuleInstance(), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                     reinterpret_cast<LPVOID*>(&input), nullptr),
                  DI_OK);
        ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &device, nullptr), DI_OK);
    }
    void TearDown() override {
        // The script is not part of the fixture and would otherwise go on feeding keys to later
        // tests.
        platform::test::SetKeyScript(nullptr);
        if (device) device->Release();
        if (input) input->Release();
        DestroyWindow(window);
    }

    // The format has to come before Acquire, which fails without one. A failed ASSERT in this
    // helper ends only the helper and not the calling test, though the failure is still recorded.
    void Ready() {
        ASSERT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DI_OK);
        ASSERT_EQ(device->SetCooperativeLevel(window, kGameLevel), DI_OK);
        ASSERT_EQ(device->Acquire(), DI_OK);
    }

    HWND window = nullptr;
    IDirectInput8A* input = nullptr;
    IDirectInputDevice8A* device = nullptr;
    uint8_t keys[256];
};

TEST(DirectInputCreateTest, RefusesBadArguments) {
    HINSTANCE instance = platform::ModuleInstance();
    // Only the address is used: a valid, non-null pointer that is not the program's module.
    HINSTANCE__ notAModule;
    // Starts non-null so that the check after the first call shows a failed creation storing null.
    LPVOID out = reinterpret_cast<LPVOID>(0x1);
    EXPECT_EQ(DirectInput8Create(&notAModule, 0x0800, IID_IDirectInput8A, &out, nullptr), DIERR_INVALIDPARAM);
    EXPECT_EQ(out, nullptr);
    // Version 0x0800 is the accepted one: the older 0x0700 and the newer 0x0900 are refused with
    // different codes.
    EXPECT_EQ(DirectInput8Create(instance, 0x0700, IID_IDirectInput8A, &out, nullptr), DIERR_OLDDIRECTINPUTVERSION);
    EXPECT_EQ(DirectInput8Create(instance, 0x0900, IID_IDirectInput8A, &out, nullptr), DIERR_BETADIRECTINPUTVERSION);
    // A well-formed GUID, but it names a device and not an interface.
    EXPECT_EQ(DirectInput8Create(instance, 0x0800, GUID_SysKeyboard, &out, nullptr), DIERR_NOINTERFACE);
    EXPECT_EQ(DirectInput8Create(instance, 0x0800, IID_IDirectInput8A, nullptr, nullptr), DIERR_INVALIDPARAM);
    EXPECT_EQ(out, nullptr);
}

TEST_F(SystemKeyboardTest, OnlyTheSystemKeyboardIsADevice) {
    // Starts as a copy of the fixture's pointer, so a null afterwards proves that the failed call
    // cleared it. The copy holds no reference of its own, so nothing is lost.
    IDirectInputDevice8A* other = device;
    EXPECT_EQ(input->CreateDevice(GUID_Key, &other, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(other, nullptr);
}

TEST_F(SystemKeyboardTest, ReadingNeedsTheFormatAndAcquisition) {
    // With no data format set, both Acquire and a read are invalid calls; once the format is set,
    // a read fails for lack of acquisition instead.
    EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->GetDeviceState(sizeof(keys), keys), DIERR_INVALIDPARAM);
    ASSERT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    EXPECT_EQ(device->GetDeviceState(sizeof(keys), keys), DIERR_NOTACQUIRED);
    ASSERT_EQ(device->Acquire(), DI_OK);
    // DI_NOEFFECT is a success code, so repeating Acquire or Unacquire is harmless. The format,
    // however, cannot be changed while the device is acquired.
    EXPECT_EQ(device->Acquire(), DI_NOEFFECT);
    EXPECT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DIERR_ACQUIRED);
    // One byte less than the format's 256 is refused even though the device is acquired and the
    // buffer is large enough.
    EXPECT_EQ(device->GetDeviceState(255, keys), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(device->Unacquire(), DI_OK);
    EXPECT_EQ(device->Unacquire(), DI_NOEFFECT);
    EXPECT_EQ(device->GetDeviceState(sizeof(keys), keys), DIERR_NOTACQUIRED);
}

struct LevelCase {
    DWORD flags;
    HRESULT expected;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << "flags " << c.flags; }

class CooperativeLevelTest : public SystemKeyboardTest, public testing::WithParamInterface<LevelCase> {};

// A level needs exactly one of exclusive and nonexclusive and exactly one of foreground and
// background. Exclusive with background is refused although it meets that rule. DISCL_NOWINKEY may
// be added, but the extra bit 0x100 may not.
TEST_P(CooperativeLevelTest, AcceptsOneChoiceOfEachPair) {
    EXPECT_EQ(device->SetCooperativeLevel(window, GetParam().flags), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, CooperativeLevelTest,
                         testing::Values(LevelCase{DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, DI_OK},
                                         LevelCase{DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, DI_OK},
                                         LevelCase{DISCL_EXCLUSIVE | DISCL_FOREGROUND, DI_OK},
                                         LevelCase{DISCL_NONEXCLUSIVE | DISCL_BACKGROUND | DISCL_NOWINKEY, DI_OK},
                                         LevelCase{DISCL_EXCLUSIVE | DISCL_BACKGROUND, DIERR_INVALIDPARAM},
                                         LevelCase{DISCL_NONEXCLUSIVE, DIERR_INVALIDPARAM},
                                         LevelCase{DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_BACKGROUND,
                                                   DIERR_INVALIDPARAM},
                                         LevelCase{DISCL_NONEXCLUSIVE | DISCL_BACKGROUND | 0x100, DIERR_INVALIDPARAM}));

TEST_F(SystemKeyboardTest, TheLevelNeedsALiveWindow) {
    EXPECT_EQ(device->SetCooperativeLevel(nullptr, kGameLevel), E_HANDLE);
    // A destroyed window leaves a handle that is not null but no longer names anything, so a null
    // check alone would not be enough to refuse it.
    HWND gone = MakeWindow();
    DestroyWindow(gone);
    EXPECT_EQ(device->SetCooperativeLevel(gone, kGameLevel), E_HANDLE);
}

TEST_F(SystemKeyboardTest, ForegroundAccessNeedsTheKeyboardFocus) {
    // Offscreen windows never get the keyboard focus.
    ASSERT_NE(SDL_GetKeyboardFocus(), platform::SdlWindowOf(window));
    ASSERT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    // Foreground access is accepted here without focus; the focus is only tested by Acquire.
    ASSERT_EQ(device->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    EXPECT_EQ(device->Acquire(), DIERR_OTHERAPPHASPRIO);
}

struct KeyCase {
    SDL_Scancode scancode;
    int dik;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << SDL_GetScancodeName(c.scancode); }

class ScanCodeTest : public SystemKeyboardTest, public testing::WithParamInterface<KeyCase> {};

// SDL and DirectInput number the keys differently, so the read must translate. For the A key, SDL
// sets index 4 to 1, and the buffer must hold 0x80 at DIK_A, which is 0x1E, and 0 in the other 255
// bytes.
TEST_P(ScanCodeTest, ADownKeyReadsAsEightyAtItsDikCode) {
    Ready();
    // SDL's keyboard state array, as its event processing would set it.
    Uint8* state = const_cast<Uint8*>(SDL_GetKeyboardState(nullptr));
    state[GetParam().scancode] = 1;
    // The filler shows that the read overwrites the whole buffer, including the keys that are up.
    std::memset(keys, 0x55, sizeof(keys));
    HRESULT result = device->GetDeviceState(sizeof(keys), keys);
    // Undone before the ASSERT, which returns on failure: the array belongs to SDL and a key left
    // down would show up in later tests.
    state[GetParam().scancode] = 0;
    ASSERT_EQ(result, DI_OK);
    for (int code = 0; code < 256; ++code) EXPECT_EQ(keys[code], code == GetParam().dik ? 0x80 : 0) << code;
}

// The right-hand modifiers, the arrows, keypad Enter and keypad Divide have DIK codes above 0x7F,
// so the upper half of the table is covered too.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScanCodeTest,
    testing::Values(KeyCase{SDL_SCANCODE_ESCAPE, DIK_ESCAPE}, KeyCase{SDL_SCANCODE_RETURN, DIK_RETURN},
                    KeyCase{SDL_SCANCODE_A, DIK_A}, KeyCase{SDL_SCANCODE_S, DIK_S}, KeyCase{SDL_SCANCODE_Z, DIK_Z},
                    KeyCase{SDL_SCANCODE_X, DIK_X}, KeyCase{SDL_SCANCODE_1, DIK_1}, KeyCase{SDL_SCANCODE_0, DIK_0},
                    KeyCase{SDL_SCANCODE_SPACE, DIK_SPACE}, KeyCase{SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
                    KeyCase{SDL_SCANCODE_RCTRL, DIK_RCONTROL}, KeyCase{SDL_SCANCODE_RALT, DIK_RMENU},
                    KeyCase{SDL_SCANCODE_UP, DIK_UP}, KeyCase{SDL_SCANCODE_DOWN, DIK_DOWN},
                    KeyCase{SDL_SCANCODE_LEFT, DIK_LEFT}, KeyCase{SDL_SCANCODE_RIGHT, DIK_RIGHT},
                    KeyCase{SDL_SCANCODE_KP_0, DIK_NUMPAD0}, KeyCase{SDL_SCANCODE_KP_9, DIK_NUMPAD9},
                    KeyCase{SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER}, KeyCase{SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE},
                    KeyCase{SDL_SCANCODE_KP_MULTIPLY, DIK_MULTIPLY}, KeyCase{SDL_SCANCODE_INTERNATIONAL3, DIK_YEN}));

TEST_F(SystemKeyboardTest, AKeyScriptReplacesTheKeyboardFrameByFrame) {
    Ready();
    // The read number starts at 0 when the script is set, and each GetDeviceState takes the next
    // one. Return is therefore up in read 0, down in read 1 and up again in read 2.
    platform::test::SetKeyScript([](int read, unsigned char scripted[256]) {
        if (read == 1) scripted[DIK_RETURN] = 0x80;
    });
    std::memset(keys, 0x55, sizeof(keys));
    ASSERT_EQ(device->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_RETURN], 0);
    // Nothing in the script touches this index, so a zero in place of the 0x55 filler shows that
    // the script starts from a cleared table.
    EXPECT_EQ(keys[0x55], 0);
    ASSERT_EQ(device->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_RETURN], 0x80);
    ASSERT_EQ(device->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_RETURN], 0);
}

// Keyboard makes a second device here; the fixture's own device stays unacquired. The script
// presses Escape on each read, so a single Poll is enough to see it.
TEST_F(SystemKeyboardTest, TheFrameworkKeyboardReadsTheScriptedKeys) {
    InputSystem inputSystem;
    ASSERT_EQ(inputSystem.Create(platform::ModuleInstance(), window), 0);
    Keyboard keyboard;
    ASSERT_EQ(keyboard.Create(&inputSystem, kGameLevel), 0);
    platform::test::SetKeyScript([](int, unsigned char scripted[256]) { scripted[DIK_ESCAPE] = 0x80; });
    keyboard.Poll();
    EXPECT_TRUE(keyboard.IsKeyDown(DIK_ESCAPE));
    EXPECT_FALSE(keyboard.IsKeyDown(DIK_RETURN));
    // The device is let go before the interface that made it, and both before TearDown destroys
    // the window they were given.
    keyboard.Release();
    inputSystem.Release();
}

}  // namespace
