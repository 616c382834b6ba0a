// QueryInterface of the platform's COM objects, on the DirectInput object and its keyboard.
#include <dinput.h>

#include <gtest/gtest.h>

#include "win32/Module.h"

namespace {

// Asks object for each interface: the ones it answers give the object itself and one more
// reference, the others nothing.
void ExpectAnswers(IUnknown* object, const IID& own, const IID& other) {
    const struct {
        const IID& iid;
        bool answered;
    } cases[] = {{IID_IUnknown, true}, {own, true}, {other, false}, {GUID_SysKeyboard, false}};
    for (const auto& query : cases) {
        void* answer = object;  // overwritten either way
        if (query.answered) {
            ASSERT_EQ(object->QueryInterface(query.iid, &answer), S_OK);
            EXPECT_EQ(answer, object);
            EXPECT_EQ(object->AddRef(), 3u);  // the caller's, the answer's and this one
            EXPECT_EQ(object->Release(), 2u);
            EXPECT_EQ(static_cast<IUnknown*>(answer)->Release(), 1u);
        } else {
            EXPECT_EQ(object->QueryInterface(query.iid, &answer), E_NOINTERFACE);
            EXPECT_EQ(answer, nullptr);
            EXPECT_EQ(object->AddRef(), 2u);
            EXPECT_EQ(object->Release(), 1u);
        }
    }
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST(ComObject, AnswersIUnknownAndItsOwnInterface) {
    IDirectInput8A* input = nullptr;
    ASSERT_EQ(DirectInput8Create(platform::ModuleInstance(), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                 reinterpret_cast<LPVOID*>(&input), nullptr),
              DI_OK);
    ExpectAnswers(input, IID_IDirectInput8A, IID_IDirectInputDevice8A);

    IDirectInputDevice8A* keyboard = nullptr;
    ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
    ExpectAnswers(keyboard, IID_IDirectInputDevice8A, IID_IDirectInput8A);

    EXPECT_EQ(keyboard->Release(), 0u);
    EXPECT_EQ(input->Release(), 0u);
}

}  // namespace
