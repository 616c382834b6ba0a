/*
 * Checks that a model needs a camera, that drawing sends its render states and light before the
 * world matrix and the mesh, and that a model with nothing to draw leaves the device untouched.
 * The fixture loads one static mesh and files it as motion 0, and the model reaches the mesh
 * through that table.
 */
#include "ModelObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimatedMesh.h"
#include "Camera.h"
#include "FixtureFiles.h"
#include "MeshFixtures.h"
#include "MotionSegments.h"
#include "MotionTable.h"
#include "TestDevice.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ModelObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The model has no animation, yet a motion table refuses a mesh without segments, so it
        // gets one segment of zero length.
        segments.Init(1, 0.008);
        segments.SetSegment(0, 0, 0, 0);
        mesh.Load(WriteFixture("mesh_fixtures/model/stage.x", StaticModel()), nullptr, &segments);
        // Entry 1 is left empty on purpose, for the test that draws without a mesh.
        table.Init(2);
        table.SetEntry(0, &mesh, 0);
    }

    TestDevice device;
    Camera camera{device.Get()};
    MotionSegments segments;
    AnimatedMesh mesh{device.Get()};
    MotionTable table;
};

TEST_F(ModelObjectTest, InitNeedsACamera) {
    ModelObject model(device.Get(), nullptr, &table);
    EXPECT_EQ(model.motionTable, &table);
    EXPECT_EQ(model.updateBones, 1);
    EXPECT_EQ(model.Init(device.Get(), nullptr, &table), -1);
    EXPECT_EQ(model.Init(device.Get(), &camera, &table), 0);
    // A null table is refused and the earlier one stays in use.
    EXPECT_EQ(model.SetMotionTable(nullptr), -1);
    EXPECT_EQ(model.motionTable, &table);
}

TEST_F(ModelObjectTest, DrawAppliesTheBlocksThenDrawsTheCurrentMeshUnderTheWorld) {
    ModelObject model(device.Get(), &camera, &table);
    model.SetScale(2);
    model.RotateY(90, 1);
    model.SetPosition(0, 0, 10);
    device.ClearCalls();
    EXPECT_EQ(model.Draw(), 0);

    std::vector<std::string> methods;
    // Render states are kept with their arguments, other calls by name, so the order can be
    // compared without spelling out the light or the matrix.
    for (const DeviceCall& call : device.Calls())
        methods.push_back(call.method == "SetRenderState" ? call.Text() : call.method);
    ASSERT_GE(methods.size(), 6u);
    EXPECT_THAT(std::vector<std::string>(methods.begin(), methods.begin() + 6),
                ElementsAre("SetRenderState(27, 0)", "SetRenderState(137, 1)", "LightEnable", "SetLight",
                            "SetRenderState(139, 0)", "SetTransform"));
    D3DXMATRIX expected;
    model.GetWorldMatrix(&expected);
    // Index 5 is the SetTransform that ends the six calls checked above.
    EXPECT_EQ(D3DXMATRIX(device.Calls()[5].Data<D3DMATRIX>()), expected);
    EXPECT_EQ(device.Texts("DrawIndexedPrimitive").size(), 1u);
}

TEST_F(ModelObjectTest, DrawWithoutMeshOrTableSendsNothing) {
    ModelObject model(device.Get(), &camera, &table);
    ModelObject bare(device.Get(), &camera, nullptr);
    // Set directly because Play refuses an empty entry with -2 and would not select it.
    table.current = 1;  // an empty entry
    device.ClearCalls();
    EXPECT_EQ(model.Draw(), -1);
    EXPECT_EQ(bare.Draw(), -1);
    EXPECT_THAT(device.Texts(), IsEmpty());
}

}  // namespace
