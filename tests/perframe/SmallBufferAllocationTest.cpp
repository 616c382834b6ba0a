// A shot's vertex buffer: once the device's pool is warm, making, filling, drawing from and
// releasing a small buffer takes one heap block (the buffer object) and no OpenGL object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <d3d9.h>

#include "HeapCounter.h"
#include "ScreenDevice.h"
#include "TexturedVertex.h"

namespace {

constexpr int kWarm = 200;
// The counted cycles come after the 200 warm ones, so whatever the first cycles allocate to fill
// the pool stays out of the difference.
constexpr int kCounted = 100;

class SmallBufferAllocationTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The test parameter picks the renderer: true leaves the variable unset, false asks for
        // the null one. It is settled here because the test body makes its device afterwards.
        if (GetParam())
            unsetenv("VELMORIA_RENDERER");
        else
            setenv("VELMORIA_RENDERER", "null", 1);
    }
    void TearDown() override { unsetenv("VELMORIA_RENDERER"); }
};

// A buffer made, filled, drawn (through a batch) and released.
void Cycle(IDirect3DDevice9* device) {
    IDirect3DVertexBuffer9* buffer = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(120, 0, kTexturedFvf, D3DPOOL_DEFAULT, &buffer, nullptr), D3D_OK);
    const TexturedVertex quad[4] = {{-0.1f, -0.1f, 0.5f, 0xffffffff, 0, 1},
                                    {0.1f, -0.1f, 0.5f, 0xffffffff, 1, 1},
                                    {0.1f, 0.1f, 0.5f, 0xffffffff, 1, 0},
                                    {-0.1f, 0.1f, 0.5f, 0xffffffff, 0, 0}};
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, sizeof quad, &data, 0), D3D_OK);
    std::memcpy(data, quad, sizeof quad);
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
    device->SetStreamSource(0, buffer, 0, sizeof(TexturedVertex));
    // Two triangles of a fan use all four corners: 0, 1, 2 and then 0, 2, 3.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), D3D_OK);
    // A bound stream holds its own reference to the buffer, so it is unbound first. The Release
    // below then drops the last reference and the buffer ends within its cycle.
    device->SetStreamSource(0, nullptr, 0, 0);
    buffer->Release();
}

TEST_P(SmallBufferAllocationTest, TakesOnlyTheBufferObjectOnceWarm) {
    ScreenDevice screen(64, 64);
    IDirect3DDevice9* device = screen.Get();
    ASSERT_NE(device, nullptr);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetFVF(kTexturedFvf);
    device->BeginScene();
    for (int i = 0; i < kWarm; ++i) Cycle(device);
    const HeapCalls before = HeapCallsOfThisThread();
    for (int i = 0; i < kCounted; ++i) Cycle(device);
    const HeapCalls after = HeapCallsOfThisThread();
    device->EndScene();
    // 100 cycles must give a difference of exactly 100, one block for each buffer object. A single
    // extra allocation anywhere in the loop breaks the equality.
    EXPECT_EQ(after.news - before.news, kCounted);
    if (CountsMalloc()) {
        EXPECT_EQ(after.mallocs - before.mallocs, kCounted);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, SmallBufferAllocationTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "OpenGl" : "Null"; });

}  // namespace
