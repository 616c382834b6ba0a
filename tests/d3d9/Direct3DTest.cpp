/*
 * Checks how IDirect3D9 makes devices and turns bad requests away, with VELMORIA_RENDERER set to
 * "null" for the length of each test. The fixture makes the factory, and its Create helper hands
 * the fixture's own presentation parameters and device pointer to CreateDevice, so the results of
 * a call land in members that the tests then inspect. A test that makes several devices has to
 * release each one and null the pointer before the next call; TearDown releases a device that is
 * left, then the factory.
 */
#include "PresentParameters.h"
#include "TestWindow.h"

#include <d3d9.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class Direct3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the factory is made, and replacing any value inherited from the environment.
        setenv("VELMORIA_RENDERER", "null", 1);
        factory = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(factory, nullptr);
    }
    void TearDown() override {
        if (device) device->Release();
        factory->Release();
        unsetenv("VELMORIA_RENDERER");
    }

    HRESULT Create(D3DDEVTYPE type, HWND focus, DWORD flags) {
        return factory->CreateDevice(D3DADAPTER_DEFAULT, type, focus, flags, &parameters, &device);
    }

    TestWindow window;
    IDirect3D9* factory = nullptr;
    IDirect3DDevice9* device = nullptr;
    D3DPRESENT_PARAMETERS parameters = WindowedParameters(320, 240);
};

TEST_F(Direct3DTest, OnlyTheSdkVersionMakesAFactory) {
    EXPECT_EQ(Direct3DCreate9(31), nullptr);
    EXPECT_EQ(factory->GetAdapterCount(), 1u);
}

TEST_F(Direct3DTest, DeviceKindsAndTheirProcessing) {
    struct Case {
        D3DDEVTYPE type;
        DWORD flags;
        HRESULT result;
        // Compared only when a device was made; in the failing rows it is a filler.
        BOOL software;
    };
    const Case cases[] = {
        {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3D_OK, TRUE},
        {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING, D3D_OK, FALSE},
        {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DERR_NOTAVAILABLE, FALSE},
        {D3DDEVTYPE_HAL, 0, D3DERR_INVALIDCALL, FALSE},
        {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DERR_INVALIDCALL,
         FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Create(c.type, window.Get(), c.flags), c.result) << c.type << " " << c.flags;
        EXPECT_EQ(device != nullptr, c.result == D3D_OK);
        if (device) {
            EXPECT_EQ(device->GetSoftwareVertexProcessing(), c.software);
            device->Release();
            // Without this the next row would judge an old pointer, and TearDown would release the
            // device a second time.
            device = nullptr;
        }
    }
}

TEST_F(Direct3DTest, OnlyAMixedDeviceSwitchesVertexProcessing) {
    struct Case {
        DWORD flags;
        HRESULT toSoftware, toHardware;
    };
    const Case cases[] = {
        {D3DCREATE_MIXED_VERTEXPROCESSING, D3D_OK, D3D_OK},
        {D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3D_OK, D3DERR_INVALIDCALL},
        {D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DERR_INVALIDCALL, D3D_OK},
    };
    for (const Case& c : cases) {
        // An assertion, not an expectation, because the lines below dereference device.
        ASSERT_EQ(Create(D3DDEVTYPE_HAL, window.Get(), c.flags), D3D_OK);
        // Read before any switch, since a refused switch to hardware must leave this value. On the
        // software device TRUE is accepted, FALSE is refused, and the final state has to equal the
        // one read here.
        const BOOL before = device->GetSoftwareVertexProcessing();
        EXPECT_EQ(device->SetSoftwareVertexProcessing(TRUE), c.toSoftware) << c.flags;
        if (c.toSoftware == D3D_OK) {
            EXPECT_EQ(device->GetSoftwareVertexProcessing(), TRUE);
        }
        EXPECT_EQ(device->SetSoftwareVertexProcessing(FALSE), c.toHardware) << c.flags;
        EXPECT_EQ(device->GetSoftwareVertexProcessing(), c.toHardware == D3D_OK ? FALSE : before) << c.flags;
        device->Release();
        device = nullptr;
    }
}

TEST_F(Direct3DTest, NoWindowNoDevice) {
    EXPECT_EQ(Create(D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING), D3DERR_INVALIDCALL);
    window.Destroy();
    EXPECT_EQ(Create(D3DDEVTYPE_HAL, window.Get(), D3DCREATE_SOFTWARE_VERTEXPROCESSING), D3DERR_INVALIDCALL);
    EXPECT_EQ(device, nullptr);
    // Goes to the factory directly because Create always passes the address of the fixture's
    // parameters and so cannot try null ones.
    EXPECT_EQ(factory->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, nullptr, &device),
              D3DERR_INVALIDCALL);
}

TEST_F(Direct3DTest, ParametersAreCompletedOnSuccess) {
    // Zeros and D3DFMT_UNKNOWN leave the choice to CreateDevice, which writes what it chose into
    // this same structure through the pointer that Create passes.
    parameters.BackBufferWidth = 0;
    parameters.BackBufferHeight = 0;
    parameters.BackBufferCount = 0;
    parameters.BackBufferFormat = D3DFMT_UNKNOWN;
    ASSERT_EQ(Create(D3DDEVTYPE_HAL, window.Get(), D3DCREATE_SOFTWARE_VERTEXPROCESSING), D3D_OK);
    RECT client;
    GetClientRect(window.Get(), &client);
    EXPECT_EQ(parameters.BackBufferWidth, UINT(client.right - client.left));
    EXPECT_EQ(parameters.BackBufferHeight, UINT(client.bottom - client.top));
    EXPECT_EQ(parameters.BackBufferCount, 1u);
    EXPECT_EQ(parameters.BackBufferFormat, D3DFMT_X8R8G8B8);
}

TEST_F(Direct3DTest, BadParametersMakeNoDevice) {
    const auto swapEffect = [](D3DPRESENT_PARAMETERS& p) { p.SwapEffect = D3DSWAPEFFECT(0); };
    const auto backBuffers = [](D3DPRESENT_PARAMETERS& p) { p.BackBufferCount = 4; };
    const auto depthFormat = [](D3DPRESENT_PARAMETERS& p) { p.AutoDepthStencilFormat = D3DFMT_A8R8G8B8; };
    // The plus turns each captureless lambda into a plain function pointer. The lambdas themselves
    // have three different types and could not share one braced list.
    for (void (*spoil)(D3DPRESENT_PARAMETERS&) : {+swapEffect, +backBuffers, +depthFormat}) {
        // Put back after each round, so that only one field is wrong at a time.
        D3DPRESENT_PARAMETERS saved = parameters;
        spoil(parameters);
        EXPECT_EQ(Create(D3DDEVTYPE_HAL, window.Get(), D3DCREATE_SOFTWARE_VERTEXPROCESSING), D3DERR_INVALIDCALL);
        EXPECT_EQ(device, nullptr);
        parameters = saved;
    }
}

TEST_F(Direct3DTest, PresentAfterTheWindowIsDestroyedFails) {
    ASSERT_EQ(Create(D3DDEVTYPE_HAL, window.Get(), D3DCREATE_SOFTWARE_VERTEXPROCESSING), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    window.Destroy();
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    // Clearing does not depend on the window, so it still succeeds once Present has begun to fail.
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3D_OK);
}

}  // namespace
