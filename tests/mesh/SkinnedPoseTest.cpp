#include <gtest/gtest.h>

#include "AnimatedMesh.h"
#include "FixtureFiles.h"
#include "MeshFixtures.h"
#include "MotionSegments.h"
#include "ScreenTest.h"

namespace {

// A skinned, animated model drawn by the OpenGL renderer, headless.
class SkinnedPoseTest : public ScreenTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
        // Clip space is world space: the quad covers the middle of the screen.
        D3DXMatrixIdentity(&identity);
        device_->SetTransform(D3DTS_VIEW, &identity);
        device_->SetTransform(D3DTS_PROJECTION, &identity);
        device_->SetRenderState(D3DRS_LIGHTING, FALSE);
        device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }

    // Draws one frame of the mesh and reads it back.
    void DrawFrame(AnimatedMesh& mesh) {
        BeginFrame();
        mesh.Draw(&identity, 1);
        EndFrame();
    }

    bool Lit(int x, int y) const { return (At(x, y) & 0xFFFFFF) == 0xFFFFFF; }

    D3DXMATRIX identity;
};

TEST_F(SkinnedPoseTest, PoseChangesBetweenTwoDraws) {
    const std::string path = WriteFixture("mesh_fixtures/pose/skinned.x", SkinnedModel());
    MotionSegments segments;
    segments.Init(1, 0.5);
    segments.SetSegment(0, 0, 2, 0);
    AnimatedMesh mesh(device_);
    ASSERT_EQ(mesh.Load(path, nullptr, &segments), 0);

    // The first draw shows time 0: the quad in the middle.
    DrawFrame(mesh);
    EXPECT_TRUE(Lit(400, 300));
    EXPECT_FALSE(Lit(600, 300));
    // The second shows time 0.5: the bone has moved the quad half a unit to the right.
    DrawFrame(mesh);
    EXPECT_FALSE(Lit(400, 300));
    EXPECT_TRUE(Lit(600, 300));
}

}  // namespace
