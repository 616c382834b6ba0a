/*
 * Drives Keyboard over mocked DirectInput objects, so that a test can choose what each step
 * returns. The fixture places the mock interface in an InputSystem; Keyboard::Create takes the
 * device from it, sets the format and the level, and acquires. Poll then reads 256 bytes into
 * keyState, and IsKeyDown answers from those bytes without touching the device. Tests set their
 * expectations after Create when its own calls must not be counted.
 */
#include "Keyboard.h"

#include <cstring>

#include "MockDirectInput.h"

namespace {

using testing::_;
using testing::DoAll;
using testing::InSequence;
using testing::Invoke;
using testing::NiceMock;
using testing::Return;
using testing::SetArgPointee;

constexpr DWORD kGameLevel = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;

// A keyboard over mocks: the input system hands out the mock device.
class KeyboardTest : public testing::Test {
protected:
    // ON_CALL gives a default without demanding the call. SetArgPointee<1> writes the mock device
    // through CreateDevice's second argument, as a real interface would hand it out.
    KeyboardTest() {
        inputSystem.input = &input;
        inputSystem.window = reinterpret_cast<HWND>(0x42);
        ON_CALL(input, CreateDevice(_, _, nullptr)).WillByDefault(DoAll(SetArgPointee<1>(&device), Return(DI_OK)));
    }
    // The interface is a member of the fixture and not a counted reference, so its pointer is
    // taken back before the members are destroyed.
    ~KeyboardTest() override { inputSystem.input = nullptr; }

    // The device's next GetDeviceState fills the 256 bytes with this key state.
    void NextStateHas(int key, uint8_t value) {
        // WillOnce allows exactly one read, so a test must call this once for each Poll it
        // expects. All other keys are zeroed, and a read of any size but 256 does not match.
        EXPECT_CALL(device, GetDeviceState(256, _)).WillOnce(Invoke([key, value](DWORD, LPVOID data) {
            std::memset(data, 0, 256);
            static_cast<uint8_t*>(data)[key] = value;
            return DI_OK;
        }));
    }

    // Members are destroyed in reverse order, so the keyboard goes first and both mocks outlive
    // it. NiceMock lets calls without an expectation pass silently and return 0, which is DI_OK.
    NiceMock<MockDirectInputDevice> device;
    NiceMock<MockDirectInput> input;
    InputSystem inputSystem;
    Keyboard keyboard;
};

TEST_F(KeyboardTest, CreateSetsTheKeyboardFormatAndLevelThenAcquires) {
    InSequence order;
    EXPECT_CALL(input, CreateDevice(GUID_SysKeyboard, _, nullptr));
    EXPECT_CALL(device, SetDataFormat(&c_dfDIKeyboard));
    EXPECT_CALL(device, SetCooperativeLevel(inputSystem.window, kGameLevel));
    // A refused Acquire does not fail the creation: Create still returns 0 and keeps the device,
    // since acquisition can be tried again by Poll.
    EXPECT_CALL(device, Acquire()).WillOnce(Return(DIERR_OTHERAPPHASPRIO));
    EXPECT_EQ(keyboard.Create(&inputSystem, kGameLevel), 0);
    EXPECT_EQ(keyboard.device, &device);
}

struct CreationFailure {
    const char* step;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the step's name for a failing case
// instead of its raw bytes.
void PrintTo(const CreationFailure& c, std::ostream* out) { *out << c.step; }

class KeyboardCreationFailureTest : public KeyboardTest, public testing::WithParamInterface<CreationFailure> {};

TEST_P(KeyboardCreationFailureTest, GivesItsCodeAndKeepsTheDeviceUnacquired) {
    std::string step = GetParam().step;
    // The failure is set as a default, so the SetCooperativeLevel expectation below, which names
    // no action of its own, still returns it.
    if (step == "format") ON_CALL(device, SetDataFormat(_)).WillByDefault(Return(DIERR_INVALIDPARAM));
    if (step == "level") ON_CALL(device, SetCooperativeLevel(_, _)).WillByDefault(Return(E_HANDLE));
    // A refused format (-2) ends Create before the level is set; a refused level (-1) is only seen
    // by making that one call.
    EXPECT_CALL(device, SetCooperativeLevel(_, _)).Times(step == "format" ? 0 : 1);
    EXPECT_CALL(device, Acquire()).Times(0);
    EXPECT_EQ(keyboard.Create(&inputSystem, kGameLevel), GetParam().expected);
    EXPECT_EQ(keyboard.device, &device);
}

INSTANTIATE_TEST_SUITE_P(Steps, KeyboardCreationFailureTest,
                         testing::Values(CreationFailure{"format", -2}, CreationFailure{"level", -1}),
                         [](const testing::TestParamInfo<CreationFailure>& info) { return info.param.step; });

TEST_F(KeyboardTest, ADeviceThatCannotBeCreatedGivesMinusThreeAndReadsNothing) {
    // Return alone leaves the out argument unwritten, so the device pointer has to be null from
    // Create itself or from before.
    EXPECT_CALL(input, CreateDevice(_, _, _)).WillOnce(Return(DIERR_DEVICENOTREG));
    EXPECT_EQ(keyboard.Create(&inputSystem, kGameLevel), -3);
    EXPECT_EQ(keyboard.device, nullptr);
}

TEST_F(KeyboardTest, AnInputSystemWithoutInterfaceGivesMinusThree) {
    // This input system was never created, so its interface is null. Create answers as for a
    // failed device, and Poll must then cope with having no device.
    InputSystem failed;
    EXPECT_EQ(keyboard.Create(&failed, kGameLevel), -3);
    keyboard.Poll();
    for (int key = 0; key < 256; ++key) EXPECT_FALSE(keyboard.IsKeyDown(key)) << key;
}

TEST_F(KeyboardTest, ANullInputSystemGivesMinusOneAndKeepsTheDevice) {
    ASSERT_EQ(keyboard.Create(&inputSystem, kGameLevel), 0);
    // The null argument is rejected before the old device is let go. These expectations last until
    // the mock is destroyed, after the keyboard, so they also cover the keyboard's destructor.
    EXPECT_CALL(device, Unacquire()).Times(0);
    EXPECT_CALL(device, Release()).Times(0);
    EXPECT_EQ(keyboard.Create(nullptr, kGameLevel), -1);
    EXPECT_EQ(keyboard.device, &device);
}

TEST_F(KeyboardTest, CreatingAgainReleasesTheOldDeviceFirst) {
    ASSERT_EQ(keyboard.Create(&inputSystem, kGameLevel), 0);
    // Both creations hand out the same mock, so only the order of the calls shows that the old
    // device is unacquired and released before the new one is requested.
    InSequence order;
    EXPECT_CALL(device, Unacquire());
    EXPECT_CALL(device, Release());
    EXPECT_CALL(input, CreateDevice(_, _, _));
    EXPECT_EQ(keyboard.Create(&inputSystem, kGameLevel), 0);
}

struct KeyLevel {
    uint8_t value;
    bool down;
};

void PrintTo(const KeyLevel& c, std::ostream* out) { *out << "byte " << int(c.value); }

class KeyLevelTest : public KeyboardTest, public testing::WithParamInterface<KeyLevel> {};

// Only the top bit counts: 0x80 and 0xFF read as down, while 0x7F, with all the other bits set,
// reads as up.
TEST_P(KeyLevelTest, BitSevenMeansDown) {
    ASSERT_EQ(keyboard.Create(&inputSystem, kGameLevel), 0);
    NextStateHas(DIK_RETURN, GetParam().value);
    keyboard.Poll();
    EXPECT_EQ(keyboard.IsKeyDown(DIK_RETURN), GetParam().down);
    EXPECT_FALSE(keyboard.IsKeyDown(DIK_ESCAPE));
}

INSTANTIATE_TEST_SUITE_P(Levels, KeyLevelTest,
                         testing::Values(KeyLevel{0x80, true}, KeyLevel{0xFF, true}, KeyLevel{0x7F, false},
                                         KeyLevel{0x00, false}));

TEST_F(KeyboardTest, CodesOutsideTheTableAreUp) {
    ASSERT_EQ(keyboard.Create(&inputSystem, kGameLevel), 0);
    // With each byte set to 0xFF, a false answer can only come from the range check and not from a
    // zero in the table. 255 is the last valid code.
    std::memset(keyboard.keyState, 0xFF, sizeof(keyboard.keyState));
    EXPECT_TRUE(keyboard.IsKeyDown(255));
    EXPECT_FALSE(keyboard.IsKeyDown(256));
    EXPECT_FALSE(keyboard.IsKeyDown(-1));
}

TEST_F(KeyboardTest, LostInputIsAcquiredOnceInTheSamePoll) {
    ASSERT_EQ(keyboard.Create(&inputSystem, kGameLevel), 0);
    // Matching keyState as the buffer shows that Poll reads straight into the table. WillOnce also
    // forbids a second read: after reacquiring, Poll leaves the fresh state to the next call.
    EXPECT_CALL(device, GetDeviceState(256, keyboard.keyState)).WillOnce(Return(DIERR_INPUTLOST));
    EXPECT_CALL(device, Acquire()).Times(1);
    keyboard.Poll();
}

TEST_F(KeyboardTest, OtherReadFailuresCallNothingAndLeaveTheStates) {
    ASSERT_EQ(keyboard.Create(&inputSystem, kGameLevel), 0);
    NextStateHas(DIK_Z, 0x80);
    keyboard.Poll();
    // GoogleMock tries the newest expectation first, so this one takes over from the used-up read
    // above. Only DIERR_INPUTLOST leads to an Acquire; here the Z key keeps the state of the
    // earlier poll.
    EXPECT_CALL(device, GetDeviceState(_, _)).WillOnce(Return(DIERR_NOTACQUIRED));
    EXPECT_CALL(device, Acquire()).Times(0);
    keyboard.Poll();
    EXPECT_TRUE(keyboard.IsKeyDown(DIK_Z));
}

TEST_F(KeyboardTest, ReleaseUnacquiresReleasesAndClearsTheKeys) {
    ASSERT_EQ(keyboard.Create(&inputSystem, kGameLevel), 0);
    NextStateHas(DIK_X, 0x80);
    keyboard.Poll();
    {
        // The sequence ends with this block, so the expectation set after Release is not part of
        // the order.
        InSequence order;
        EXPECT_CALL(device, Unacquire());
        EXPECT_CALL(device, Release());
    }
    keyboard.Release();
    EXPECT_EQ(keyboard.device, nullptr);
    EXPECT_EQ(keyboard.enabled, 1);
    for (int key = 0; key < 256; ++key) EXPECT_FALSE(keyboard.IsKeyDown(key)) << key;
    // Replaces the used-up read expectation, so a Poll that still reached the old device would
    // fail the test.
    EXPECT_CALL(device, GetDeviceState(_, _)).Times(0);
    keyboard.Poll();
}

TEST_F(KeyboardTest, ADisabledKeyboardNeitherReadsNorReportsKeys) {
    ASSERT_EQ(keyboard.Create(&inputSystem, kGameLevel), 0);
    NextStateHas(DIK_A, 0x80);
    keyboard.Poll();
    keyboard.enabled = 0;
    EXPECT_FALSE(keyboard.IsKeyDown(DIK_A));
    EXPECT_CALL(device, GetDeviceState(_, _)).Times(0);
    keyboard.Poll();
    // Any non-zero value enables the keyboard, not just 1. Disabling only hides the keys: A is
    // down again without a new Poll, because its byte was never cleared.
    keyboard.enabled = 2;
    EXPECT_TRUE(keyboard.IsKeyDown(DIK_A));
}

TEST(KeyboardConstructionTest, StartsEnabledWithoutDeviceAndAllKeysUp) {
    Keyboard keyboard;
    EXPECT_EQ(keyboard.device, nullptr);
    EXPECT_EQ(keyboard.enabled, 1);
    for (uint8_t value : keyboard.keyState) EXPECT_EQ(value, 0);
}

}  // namespace
