/*
 * Runs InputSystem::Create and Release against the platform's DirectInput object. Create checks
 * its arguments first, then makes the interface and stores it with both handles; a negative code
 * says which step failed. Release sets the interface and both handles back to null, which the
 * first test reads directly from the fields.
 */
#include "InputSystem.h"

#include <gtest/gtest.h>

#include "win32/Module.h"

namespace {

// The value is no real window. It only has to be non-null, to pass the argument check and be
// recognised when the stored handle is compared.
HWND SomeWindow() { return reinterpret_cast<HWND>(0x42); }

TEST(InputSystemTest, CreatesTheDirectInputObjectAndStoresBothHandles) {
    InputSystem system;
    // A marker value: it must survive a successful Create, which writes the result only on
    // failure.
    HRESULT result = 12345;
    ASSERT_EQ(system.Create(platform::ModuleInstance(), SomeWindow(), &result), 0);
    EXPECT_EQ(result, 12345);
    EXPECT_NE(system.input, nullptr);
    EXPECT_EQ(system.instance, platform::ModuleInstance());
    EXPECT_EQ(system.window, SomeWindow());
    system.Release();
    EXPECT_EQ(system.input, nullptr);
    EXPECT_EQ(system.instance, nullptr);
    EXPECT_EQ(system.window, nullptr);
}

TEST(InputSystemTest, TheInstanceIsTestedBeforeTheWindow) {
    InputSystem system;
    EXPECT_EQ(system.Create(nullptr, nullptr), -1);
    EXPECT_EQ(system.Create(platform::ModuleInstance(), nullptr), -2);
    EXPECT_EQ(system.instance, nullptr);
    EXPECT_EQ(system.window, nullptr);
    EXPECT_EQ(system.input, nullptr);
}

TEST(InputSystemTest, AFailedCreationReportsItsResult) {
    // DirectInput refuses an instance handle that is not the program's module.
    HINSTANCE__ notAModule;
    InputSystem system;
    HRESULT result = S_OK;
    EXPECT_EQ(system.Create(&notAModule, SomeWindow(), &result), -3);
    EXPECT_EQ(result, DIERR_INVALIDPARAM);
    EXPECT_EQ(system.input, nullptr);
    // The result pointer may be left out, and the failure code stays the same.
    EXPECT_EQ(system.Create(&notAModule, SomeWindow()), -3);
}

TEST(InputSystemTest, CreatingAgainReleasesTheEarlierInterface) {
    // The sanitizer build's leak check sees the first interface if it is not released.
    InputSystem system;
    ASSERT_EQ(system.Create(platform::ModuleInstance(), SomeWindow()), 0);
    ASSERT_EQ(system.Create(platform::ModuleInstance(), SomeWindow()), 0);
    EXPECT_NE(system.input, nullptr);
    system.Release();
}

}  // namespace
