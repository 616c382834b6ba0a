/*
 * Drives RenderDevice against a recording test device: a factory is made with Create, the present
 * parameters are stored, and CreateDevice tries up to three device kinds until one works. The
 * tests then read the log of calls to see what reached Direct3D and in what order. They also
 * follow ownership, since a failed CreateDevice gives up the factory as well. Failures are planted
 * with test.Fail, and the log is cleared between setup and the step under test.
 */
#include "RenderDevice.h"

#include "TestDevice.h"
#include "TestWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using ::testing::ElementsAre;

// The game's parameters: windowed, 800 by 600, 16-bit depth, default interval.
void SetGameParameters(RenderDevice& device) {
    // An unknown back buffer format is allowed for a windowed device, which then takes the format
    // of the desktop.
    device.SetPresentParameters(800, 600, D3DFMT_UNKNOWN, 1, D3DMULTISAMPLE_NONE, 0, D3DSWAPEFFECT_DISCARD, 1, TRUE,
                                D3DFMT_D16, 0, 0, D3DPRESENT_INTERVAL_DEFAULT);
}

class RenderDeviceTest : public ::testing::Test {
protected:
    // Set before a test body makes its factory, though after the fixture's members are
    // constructed.
    void SetUp() override { setenv("VELMORIA_RENDERER", "null", 1); }
    void TearDown() override {
        renderDevice.Release();
        unsetenv("VELMORIA_RENDERER");
    }

    // "type/flags" of each device creation tried.
    std::vector<std::string> Attempts() const {
        std::vector<std::string> attempts;
        // In Direct3D's CreateDevice, argument 1 is the device type and argument 3 the behaviour
        // flags. "1/32" is thus a HAL device with software vertex processing, "1/64" one with
        // hardware vertex processing, and "2/32" the reference device with software vertex
        // processing.
        for (const DeviceCall& call : test.Calls())
            if (call.method == "Direct3D::CreateDevice")
                attempts.push_back(std::to_string(int(call.args[1])) + "/" + std::to_string(int(call.args[3])));
        return attempts;
    }

    // Members are destroyed in reverse order, so the render device goes before the window and the
    // test device it uses.
    TestDevice test;
    TestWindow window;
    RenderDevice renderDevice{window.Get()};
};

TEST_F(RenderDeviceTest, CreateMakesTheFactory) {
    EXPECT_EQ(renderDevice.Create(), 0);
    EXPECT_THAT(test.Texts("Direct3DCreate9"), ElementsAre("Direct3DCreate9(32)"));
}

TEST_F(RenderDeviceTest, CreatingAgainReleasesTheEarlierFactory) {
    // The sanitizer build's leak check sees the first factory if it is not released.
    ASSERT_EQ(renderDevice.Create(), 0);
    ASSERT_EQ(renderDevice.Create(), 0);
    SetGameParameters(renderDevice);
    EXPECT_EQ(renderDevice.CreateDevice(2, 0, 0, nullptr), 0);
    // Two factory calls show that the second Create makes a new factory and does not keep the
    // first.
    EXPECT_THAT(test.Texts("Direct3DCreate9"), ElementsAre("Direct3DCreate9(32)", "Direct3DCreate9(32)"));
}

TEST_F(RenderDeviceTest, CreateReportsAMissingFactory) {
    test.Fail("Direct3DCreate9", E_FAIL);
    EXPECT_EQ(renderDevice.Create(), -1);
    // 9 is no device kind, so reading 0 afterwards proves that CreateDevice wrote the result even
    // though it failed.
    BYTE kind = 9;
    EXPECT_EQ(renderDevice.CreateDevice(2, 0, 0, &kind), -1);
    EXPECT_EQ(kind, 0);
    EXPECT_TRUE(Attempts().empty());
}

TEST_F(RenderDeviceTest, KindsAreTriedInTheCallersOrder) {
    struct Case {
        BYTE kinds[3];
        int result;
        BYTE used;
        std::vector<std::string> attempts;
    };
    // Kind 1 is tried as "1/64", kind 2 as "1/32" and kind 3 as "2/32". The first success ends the
    // search, and a repeated kind is tried again. Kinds 0 and 7 are passed over without a call, so
    // {0, 7, 3} makes one attempt and {0, 0, 0} makes none.
    const Case cases[] = {
        {{2, 0, 0}, 0, 2, {"1/32"}},
        {{1, 2, 3}, 0, 1, {"1/64"}},
        {{3, 1, 2}, 0, 1, {"2/32", "1/64"}},  // no reference rasterizer here
        {{3, 3, 2}, 0, 2, {"2/32", "2/32", "1/32"}},
        {{0, 7, 3}, -1, 0, {"2/32"}},
        {{0, 0, 0}, -1, 0, {}},
    };
    for (const Case& c : cases) {
        RenderDevice device(window.Get());
        ASSERT_EQ(device.Create(), 0);
        SetGameParameters(device);
        test.ClearCalls();
        BYTE used = 9;
        EXPECT_EQ(device.CreateDevice(c.kinds[0], c.kinds[1], c.kinds[2], &used), c.result);
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(Attempts(), c.attempts) << int(c.kinds[0]) << int(c.kinds[1]) << int(c.kinds[2]);
        EXPECT_EQ(device.GetDevice() != nullptr, c.result == 0);
        if (c.result != 0) {
            // The factory went with the failure: another try makes no call.
            test.ClearCalls();
            EXPECT_EQ(device.CreateDevice(2, 0, 0, nullptr), -1);
            EXPECT_TRUE(Attempts().empty());
        }
        device.Release();
    }
}

TEST_F(RenderDeviceTest, OnlyAnExactZeroCountsAsSuccess) {
    // S_FALSE and other positive codes pass the SUCCEEDED macro, so a check with that macro would
    // take the first attempt as a success.
    for (HRESULT failure : {E_FAIL, S_FALSE, D3DERR_NOTAVAILABLE}) {
        RenderDevice device(window.Get());
        device.Create();
        SetGameParameters(device);
        // The count of 1 spoils only the first attempt. The same kind is listed twice, so the
        // second attempt succeeds and two are logged.
        test.Fail("Direct3D::CreateDevice", failure, 1);
        test.ClearCalls();
        BYTE used = 9;
        EXPECT_EQ(device.CreateDevice(2, 2, 0, &used), 0) << failure;
        EXPECT_EQ(used, 2);
        EXPECT_EQ(Attempts().size(), 2u);
        device.Release();
    }
}

TEST_F(RenderDeviceTest, EveryKindFailingReleasesTheFactory) {
    ASSERT_EQ(renderDevice.Create(), 0);
    SetGameParameters(renderDevice);
    // Without a count the failure holds for every attempt, here kind 2 and then kind 1.
    test.Fail("Direct3D::CreateDevice", E_FAIL);
    EXPECT_EQ(renderDevice.CreateDevice(2, 1, 0, nullptr), -1);
    EXPECT_EQ(renderDevice.GetDevice(), nullptr);
    test.ClearCalls();
    // No factory is left: a second attempt makes no call at all.
    BYTE used = 9;
    EXPECT_EQ(renderDevice.CreateDevice(2, 0, 0, &used), -1);
    EXPECT_EQ(used, 0);
    EXPECT_TRUE(Attempts().empty());
}

TEST_F(RenderDeviceTest, PresentParametersFollowTheWindowedValue) {
    struct Case {
        int windowed;
        D3DFORMAT stored;
        BOOL windowedStored;
    };
    // Only the value 1 means windowed; 2 is stored as full screen, like 0. All three cases ask for
    // D3DFMT_X8R8G8B8, and the windowed one has it replaced by D3DFMT_UNKNOWN.
    const Case cases[] = {{1, D3DFMT_UNKNOWN, TRUE}, {0, D3DFMT_X8R8G8B8, FALSE}, {2, D3DFMT_X8R8G8B8, FALSE}};
    for (const Case& c : cases) {
        RenderDevice device(window.Get());
        device.Create();
        // The numbers differ from one another (2, 3, 5, 60, 8), so two swapped arguments would
        // show in the checks below.
        EXPECT_EQ(device.SetPresentParameters(640, 480, D3DFMT_X8R8G8B8, 2, D3DMULTISAMPLE_NONE, 3, D3DSWAPEFFECT_COPY,
                                              c.windowed, TRUE, D3DFMT_D16, 5, 60, 8),
                  0);
        test.ClearCalls();
        test.Fail("Direct3D::CreateDevice", E_FAIL, 1);  // only to read what would be passed
        device.CreateDevice(2, 0, 0, nullptr);
        ASSERT_EQ(test.Calls().size(), 2u);  // the creation, then the end of the factory
        ASSERT_EQ(test.Calls()[0].method, "Direct3D::CreateDevice");
        const D3DPRESENT_PARAMETERS p = test.Calls()[0].Data<D3DPRESENT_PARAMETERS>();
        EXPECT_EQ(p.BackBufferFormat, c.stored) << c.windowed;
        EXPECT_EQ(p.Windowed, c.windowedStored) << c.windowed;
        EXPECT_EQ(p.BackBufferWidth, 640u);
        EXPECT_EQ(p.BackBufferHeight, 480u);
        EXPECT_EQ(p.BackBufferCount, 2u);
        EXPECT_EQ(p.MultiSampleQuality, 3u);
        EXPECT_EQ(p.SwapEffect, D3DSWAPEFFECT_COPY);
        EXPECT_EQ(p.hDeviceWindow, window.Get());
        EXPECT_EQ(p.EnableAutoDepthStencil, TRUE);
        EXPECT_EQ(p.AutoDepthStencilFormat, D3DFMT_D16);
        EXPECT_EQ(p.Flags, 5u);
        EXPECT_EQ(p.FullScreen_RefreshRateInHz, 60u);
        EXPECT_EQ(p.PresentationInterval, 8u);
        EXPECT_EQ(test.Calls()[0].Pointer(2), window.Get());  // the focus window
    }
}

TEST_F(RenderDeviceTest, ForwardersPassArgumentsAndResultsUnchanged) {
    ASSERT_EQ(renderDevice.Create(), 0);
    SetGameParameters(renderDevice);
    ASSERT_EQ(renderDevice.CreateDevice(2, 0, 0, nullptr), 0);
    // Drops the calls made while creating the device, so that the list at the end holds only the
    // forwarded ones.
    test.ClearCalls();
    test.Fail("Clear", E_FAIL, 1);
    EXPECT_EQ(renderDevice.SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW), D3D_OK);
    EXPECT_EQ(renderDevice.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE), D3D_OK);
    // 5 is no Direct3D 9 render state. The call still has to reach the device, and it is the
    // device's error that comes back.
    EXPECT_EQ(renderDevice.SetRenderState(D3DRENDERSTATETYPE(5), 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(renderDevice.BeginScene(), D3D_OK);
    EXPECT_EQ(renderDevice.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0), E_FAIL);
    EXPECT_EQ(renderDevice.EndScene(), D3D_OK);
    EXPECT_EQ(renderDevice.Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // The clear flags 1 and 2 combine to 3, and 4278190080 is 0xff000000 in decimal. The failed
    // Clear is logged too, and does not keep EndScene and Present from being sent.
    EXPECT_THAT(test.Texts(),
                ElementsAre("SetRenderState(22, 3)", "SetTextureStageState(0, 1, 4)", "SetRenderState(5, 1)",
                            "BeginScene()", "Clear(0, 0, 3, 4278190080, 1, 0)", "EndScene()", "Present(0, 0, 0, 0)"));
}

TEST_F(RenderDeviceTest, GetDeviceAddsNoReference) {
    renderDevice.Create();
    SetGameParameters(renderDevice);
    ASSERT_EQ(renderDevice.CreateDevice(2, 0, 0, nullptr), 0);
    IDirect3DDevice9* device = renderDevice.GetDevice();
    ASSERT_NE(device, nullptr);
    // The render device holds one reference and this call adds the second. A GetDevice that added
    // its own would make it 3. The Release below restores the count.
    EXPECT_EQ(device->AddRef(), 2u);
    device->Release();
}

TEST_F(RenderDeviceTest, CreatingAnotherDeviceReleasesTheEarlierOne) {
    ASSERT_EQ(renderDevice.Create(), 0);
    SetGameParameters(renderDevice);
    ASSERT_EQ(renderDevice.CreateDevice(2, 0, 0, nullptr), 0);
    IDirect3DDevice9* first = renderDevice.GetDevice();
    // This extra reference keeps the first device alive after the render device lets go of it, so
    // its count can still be read.
    first->AddRef();
    test.Fail("Direct3D::CreateDevice", E_FAIL, 1);
    ASSERT_EQ(renderDevice.CreateDevice(2, 2, 0, nullptr), 0);
    EXPECT_NE(renderDevice.GetDevice(), nullptr);
    // Zero means the test held the last reference: the render device released the earlier device
    // even though the first attempt at a new one failed.
    EXPECT_EQ(first->Release(), 0u);
}

TEST_F(RenderDeviceTest, ReleaseOfADeviceNeverMadeDoesNothing) {
    // Called twice before anything was created: Release has to cope with a missing device and
    // factory, and with being repeated.
    renderDevice.Release();
    renderDevice.Release();
    EXPECT_EQ(renderDevice.GetDevice(), nullptr);
    EXPECT_TRUE(test.Calls().empty());
}

TEST_F(RenderDeviceTest, WithoutADeviceOrFactoryCallsFailAndNothingIsSent) {
    // Create has not been called, so there is neither a factory for this call nor a device for
    // those that follow. Each answers D3DERR_INVALIDCALL by itself and the log stays empty.
    EXPECT_EQ(renderDevice.TryCreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(renderDevice.SetRenderState(D3DRS_LIGHTING, FALSE), D3DERR_INVALIDCALL);
    EXPECT_EQ(renderDevice.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE), D3DERR_INVALIDCALL);
    EXPECT_EQ(renderDevice.BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(renderDevice.Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(renderDevice.EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(renderDevice.Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    EXPECT_TRUE(test.Calls().empty());
}

TEST_F(RenderDeviceTest, NoWindowNoDevice) {
    RenderDevice device(nullptr);
    device.Create();
    SetGameParameters(device);
    // All three real kinds are offered, so the failure comes from the null window and not from a
    // lack of kinds.
    EXPECT_EQ(device.CreateDevice(1, 2, 3, nullptr), -1);
}

}  // namespace
