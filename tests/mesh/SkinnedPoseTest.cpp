#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "AnimatedMesh.h"
#include "FixtureFiles.h"
#include "MeshFixtures.h"
#include "MotionSegments.h"
#include "TestWindow.h"
#include "d3d9/BackBuffer.h"

namespace {

// A skinned, animated model drawn by the OpenGL renderer, headless.
class SkinnedPoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 800;
        parameters.BackBufferHeight = 600;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.Windowed = TRUE;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D16;
        ASSERT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window.Get(),
                                    D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device),
                  D3D_OK);
        // Clip space is world space: the quad covers the middle of the screen.
        D3DXMatrixIdentity(&identity);
        device->SetTransform(D3DTS_VIEW, &identity);
        device->SetTransform(D3DTS_PROJECTION, &identity);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }

    void TearDown() override {
        if (device) device->Release();
        if (d3d) d3d->Release();
    }

    // Draws one frame of the mesh and reads it back.
    std::vector<uint32_t> DrawFrame(AnimatedMesh& mesh) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        mesh.Draw(&identity, 1);
        device->EndScene();
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(platform::ReadBackBuffer(device, pixels));
        pixels.resize(800 * 600);
        return pixels;
    }

    static bool Lit(const std::vector<uint32_t>& pixels, int x, int y) {
        return (pixels[y * 800 + x] & 0xFFFFFF) == 0xFFFFFF;
    }

    TestWindow window;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    D3DXMATRIX identity;
};

TEST_F(SkinnedPoseTest, PoseChangesBetweenTwoDraws) {
    const std::string path = WriteFixture("mesh_fixtures/pose/skinned.x", SkinnedModel());
    MotionSegments segments;
    segments.Init(1, 0.5);
    segments.SetSegment(0, 0, 2, 0);
    AnimatedMesh mesh(device);
    ASSERT_EQ(mesh.Load(path, nullptr, &segments), 0);

    // The first draw shows time 0: the quad in the middle.
    const std::vector<uint32_t> first = DrawFrame(mesh);
    EXPECT_TRUE(Lit(first, 400, 300));
    EXPECT_FALSE(Lit(first, 600, 300));
    // The second shows time 0.5: the bone has moved the quad half a unit to the right.
    const std::vector<uint32_t> second = DrawFrame(mesh);
    EXPECT_FALSE(Lit(second, 400, 300));
    EXPECT_TRUE(Lit(second, 600, 300));
}

}  // namespace
