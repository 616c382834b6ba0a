/*
 * Checks which calls the Direct3D 9 device refuses with D3DERR_INVALIDCALL, and that refused calls
 * leave its state alone. The tests share a fixture that supplies a new device for each of them, so
 * none depends on state left by another. Most of them pair bad arguments with a good call that
 * lies just inside the limit, so a check that refuses too much fails as well. The draw tests build
 * up streams, formats and indices step by step, which makes the order of their calls matter.
 */
#include "TestDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

class DeviceArgumentsTest : public ::testing::Test {
protected:
    // Must stay declared before device, whose initializer calls Get() on it; members are
    // initialized in the order of declaration.
    TestDevice test;
    IDirect3DDevice9* device = test.Get();
};

TEST_F(DeviceArgumentsTest, OutOfRangeArgumentsAreInvalidCalls) {
    D3DMATRIX m{};
    D3DLIGHT9 light{};
    // A valid type, so that the "light 8" case can fail for its index alone.
    light.Type = D3DLIGHT_DIRECTIONAL;
    DWORD value;
    struct Case {
        const char* name;
        std::function<HRESULT()> call;
    };
    // Most cases sit just past a limit. D3DTS_WORLDMATRIX(256) is transform 512, one more than the
    // last world matrix, 511. The lambdas capture by reference and run only in the loop below,
    // against the same device, so a case that succeeded by mistake could affect later ones.
    const Case cases[] = {
        {"render state 0", [&] { return device->SetRenderState(D3DRENDERSTATETYPE(0), 1); }},
        {"render state 210", [&] { return device->SetRenderState(D3DRENDERSTATETYPE(210), 1); }},
        {"render state gap 10", [&] { return device->SetRenderState(D3DRENDERSTATETYPE(10), 1); }},
        {"get render state 300", [&] { return device->GetRenderState(D3DRENDERSTATETYPE(300), &value); }},
        {"stage 8", [&] { return device->SetTextureStageState(8, D3DTSS_COLOROP, D3DTOP_DISABLE); }},
        {"stage state 0", [&] { return device->SetTextureStageState(0, D3DTEXTURESTAGESTATETYPE(0), 1); }},
        {"stage state 33", [&] { return device->SetTextureStageState(0, D3DTEXTURESTAGESTATETYPE(33), 1); }},
        {"sampler 16", [&] { return device->SetSamplerState(16, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR); }},
        {"sampler state 14", [&] { return device->SetSamplerState(0, D3DSAMPLERSTATETYPE(14), 1); }},
        {"texture stage 16", [&] { return device->SetTexture(16, nullptr); }},
        {"transform 0", [&] { return device->SetTransform(D3DTRANSFORMSTATETYPE(0), &m); }},
        {"transform 512", [&] { return device->SetTransform(D3DTS_WORLDMATRIX(256), &m); }},
        {"null matrix", [&] { return device->SetTransform(D3DTS_WORLD, nullptr); }},
        {"light 8", [&] { return device->SetLight(8, &light); }},
        {"enable light 8", [&] { return device->LightEnable(8, TRUE); }},
        {"null light", [&] { return device->SetLight(0, nullptr); }},
        {"null material", [&] { return device->SetMaterial(nullptr); }},
        {"null viewport", [&] { return device->SetViewport(nullptr); }},
        {"stream 1", [&] { return device->SetStreamSource(1, nullptr, 0, 0); }},
        {"null caps", [&] { return device->GetDeviceCaps(nullptr); }},
        {"end scene outside a scene", [&] { return device->EndScene(); }},
        {"clear without flags", [&] { return device->Clear(0, nullptr, 0, 0, 1.0f, 0); }},
        {"clear rects without count",
         [&] {
             // The rectangle itself is fine; the call is wrong because the count beside it is 0.
             D3DRECT r{0, 0, 1, 1};
             return device->Clear(0, &r, D3DCLEAR_TARGET, 0, 1.0f, 0);
         }},
        {"clear depth 2", [&] { return device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 2.0f, 0); }},
        {"clear stencil of D16", [&] { return device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0); }},
        {"present a rectangle with discard",
         [&] {
             // Direct3D 9 takes a source rectangle only with the copy swap effect.
             RECT r{0, 0, 1, 1};
             return device->Present(&r, nullptr, nullptr, nullptr);
         }},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), D3DERR_INVALIDCALL) << c.name;
}

TEST_F(DeviceArgumentsTest, ViewportMustLieInTheBackBuffer) {
    // The back buffer is 800 by 600. The second case has an allowed width, but 1 + 800 passes the
    // right edge. In the last, 0xffffffff + 2 wraps to 1 in 32 bits, so a plain sum of X and Width
    // would let it through.
    const D3DVIEWPORT9 bad[] = {
        {0, 0, 801, 600, 0.0f, 1.0f},  {1, 0, 800, 600, 0.0f, 1.0f}, {0, 0, 0, 600, 0.0f, 1.0f},
        {0, 0, 800, 600, -0.5f, 1.0f}, {0, 0, 800, 600, 0.0f, 1.5f}, {0xffffffff, 0, 2, 2, 0.0f, 1.0f},
    };
    for (const D3DVIEWPORT9& v : bad) EXPECT_EQ(device->SetViewport(&v), D3DERR_INVALIDCALL) << v.X << " " << v.Width;
    // Touches both far edges exactly: 10 + 790 = 800 and 20 + 580 = 600.
    const D3DVIEWPORT9 good{10, 20, 790, 580, 0.25f, 0.75f};
    EXPECT_EQ(device->SetViewport(&good), D3D_OK);
    D3DVIEWPORT9 back;
    device->GetViewport(&back);
    EXPECT_EQ(back.X, 10u);
    EXPECT_EQ(back.MinZ, 0.25f);
}

TEST_F(DeviceArgumentsTest, FailedSetsChangeNothing) {
    // The results of these two calls are not checked here; what counts is that stage 0 still has
    // its default afterwards.
    device->SetRenderState(D3DRENDERSTATETYPE(400), 5);
    device->SetTextureStageState(9, D3DTSS_COLOROP, D3DTOP_DISABLE);
    DWORD value;
    device->GetTextureStageState(0, D3DTSS_COLOROP, &value);
    EXPECT_EQ(value, DWORD(D3DTOP_MODULATE));
    D3DLIGHT9 light{};
    // Not a D3DLIGHTTYPE value. The refused call must not create light 0 either, so GetLight()
    // below still finds none.
    light.Type = D3DLIGHTTYPE(9);
    EXPECT_EQ(device->SetLight(0, &light), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->GetLight(0, &light), D3DERR_INVALIDCALL);
}

TEST_F(DeviceArgumentsTest, DrawsNeedAStreamAFormatAndRoomInTheBuffer) {
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);  // no stream

    IDirect3DVertexBuffer9* buffer = nullptr;
    // Room for exactly three vertices of 12 bytes, one triangle.
    ASSERT_EQ(device->CreateVertexBuffer(3 * 12, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
    ASSERT_EQ(device->SetStreamSource(0, buffer, 0, 12), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);  // no FVF
    device->SetFVF(D3DFVF_XYZ);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    // Starting at vertex 1, the triangle would need vertices 1 to 3, but the buffer ends at vertex
    // 2.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1), D3DERR_INVALIDCALL);  // beyond the end
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitive(D3DPRIMITIVETYPE(7), 0, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1), D3DERR_INVALIDCALL);  // no indices
    // A position with a normal takes 24 bytes, twice the bound stride of 12.
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);  // stride below the vertex
    buffer->Release();
}

TEST_F(DeviceArgumentsTest, IndexedDrawsStayInsideBothBuffers) {
    IDirect3DVertexBuffer9* vertices = nullptr;
    IDirect3DIndexBuffer9* indices = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(4 * 12, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vertices, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices, nullptr), D3D_OK);
    void* data;
    ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
    const WORD values[6] = {0, 1, 2, 0, 2, 7};  // 7 lies beyond the four vertices
    std::memcpy(data, values, sizeof values);
    indices->Unlock();
    device->SetStreamSource(0, vertices, 0, 12);
    device->SetIndices(indices);
    device->SetFVF(D3DFVF_XYZ);
    // The first triangle uses indices 0, 1 and 2 only, so the 7 at the end of the buffer does no
    // harm until two triangles are drawn.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 1), D3D_OK);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3DERR_INVALIDCALL);
    // The base vertex is added to each index: 2 + 2 = 4 lies past the last vertex, 3, and in the
    // next call -1 + 0 lies before the first. The call after that starts at index 4 and would need
    // index 6 of a buffer that ends at 5.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 2, 0, 4, 0, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, -1, 0, 4, 0, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 4, 1), D3DERR_INVALIDCALL);
    // Rewritten indices are checked again: first all inside, then one beyond the end once more.
    for (WORD last : {WORD(3), WORD(9)}) {
        // Byte offset 10 is the sixth 16-bit index, the one that held 7. A device that remembers
        // the range of the indices has to drop it when the buffer is locked.
        ASSERT_EQ(indices->Lock(10, 2, &data, 0), D3D_OK);
        std::memcpy(data, &last, sizeof last);
        indices->Unlock();
        EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2),
                  last < 4 ? D3D_OK : D3DERR_INVALIDCALL)
            << last;
    }
    device->SetIndices(nullptr);
    device->SetStreamSource(0, nullptr, 0, 0);
    indices->Release();
    vertices->Release();
}

TEST_F(DeviceArgumentsTest, DrawPrimitiveUpUnsetsStreamZero) {
    IDirect3DVertexBuffer9* buffer = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(36, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
    device->SetStreamSource(0, buffer, 0, 12);
    device->SetFVF(D3DFVF_XYZ);
    const float triangle[9] = {};
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, nullptr, 12), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, 12), D3D_OK);
    // Starts with values that differ from the expected ones, so the checks below pass only if
    // GetStreamSource() writes null and 0.
    IDirect3DVertexBuffer9* bound = buffer;
    UINT offset = 1, stride = 1;
    device->GetStreamSource(0, &bound, &offset, &stride);
    EXPECT_EQ(bound, nullptr);
    EXPECT_EQ(stride, 0u);
    // A count of 0 shows that the test held the last reference.
    EXPECT_EQ(buffer->Release(), 0u);  // the device let go of it
}

TEST_F(DeviceArgumentsTest, ScenesDoNotNest) {
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
    // Present() is refused while a scene is open and works once EndScene() has closed it.
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

}  // namespace
