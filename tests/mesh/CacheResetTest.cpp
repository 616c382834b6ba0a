// Which operations of the mesh and the two scene objects reset the process-wide light and blend caches.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimatedMesh.h"
#include "BlendState.h"
#include "BoardObject.h"
#include "Camera.h"
#include "FixtureFiles.h"
#include "HasPublicReset.h"
#include "LightState.h"
#include "MeshFixtures.h"
#include "ModelObject.h"
#include "MotionTable.h"
#include "TestDevice.h"
#include "Texture.h"
#include "TextureRegion.h"

namespace {

// What the probes send after each kind of reset.
const std::vector<std::string> kLightReset = {"SetRenderState(137, 1)", "LightEnable(0, 1)", "SetLight",
                                              "SetRenderState(139, 0)"};
const std::vector<std::string> kBlendReset = {"SetRenderState(27, 0)"};

// Their resets free nothing, so outside Release they would drop a live mesh's tree or a board's buffer.
static_assert(!HasPublicReset<AnimatedMesh>::value, "AnimatedMesh::Reset is reached only through Release");
static_assert(!HasPublicReset<BoardObject>::value, "BoardObject::Reset is reached only through Release");
static_assert(HasPublicReset<ModelObject>::value, "a model holds nothing of its own: its Reset stays public");

// The objects a case acts on, all made before the caches are brought to the probes' values.
struct Subjects {
    Subjects(IDirect3DDevice9* device, Camera* camera, TextureRegion* region)
        : mesh(new AnimatedMesh(device)),
          detached(new AnimatedMesh(nullptr)),
          model(new ModelObject(device, camera, &table)),
          board(new BoardObject(device, camera, region, 0.5f, 0.5f)) {}

    MotionTable table;
    std::unique_ptr<AnimatedMesh> mesh;
    std::unique_ptr<AnimatedMesh> detached;
    std::unique_ptr<ModelObject> model;
    std::unique_ptr<BoardObject> board;
};

struct Case {
    const char* name;
    std::function<void(Subjects&)> act;
    bool light;
    bool blend;
};

class CacheResetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { modelPath = WriteFixture("mesh_fixtures/caches/static.x", StaticModel()); }

    void SetUp() override {
        light.Init(device.Get());
        blend.Init(device.Get());
    }

    // Brings both cache sets to the probes' values, so that a probe then sends nothing.
    void Settle() {
        light.Apply();
        blend.Apply();
        blend.Apply();
        device.ClearCalls();
    }

    // What the probes send now: the light reset and the blend reset each show their own calls.
    std::vector<std::string> Probe() {
        device.ClearCalls();
        light.Apply();
        blend.Apply();
        std::vector<std::string> sent;
        for (const DeviceCall& call : device.Calls())
            sent.push_back(call.method == "SetLight" ? call.method : call.Text());
        return sent;
    }

    static std::string modelPath;
    TestDevice device;
    Texture texture{device.Get()};
    TextureRegion region{&texture, 0, 0, 8, 8};
    Camera camera{device.Get()};
    LightState light;
    BlendState blend;
};
std::string CacheResetTest::modelPath;

TEST_F(CacheResetTest, EachOperationResetsItsCaches) {
    const std::string& path = modelPath;
    const Case cases[] = {
        {"mesh built with a device", [](Subjects& s) { AnimatedMesh built(s.mesh->device); }, true, true},
        {"mesh built without a device", [](Subjects&) { AnimatedMesh built(nullptr); }, true, true},
        {"mesh Init with a device", [](Subjects& s) { s.mesh->Init(s.mesh->device); }, true, true},
        {"mesh Init without a device", [](Subjects& s) { s.mesh->Init(nullptr); }, false, false},
        {"mesh Load", [&path](Subjects& s) { s.mesh->Load(path, nullptr, nullptr); }, true, true},
        {"mesh Load without a device", [&path](Subjects& s) { s.detached->Load(path, nullptr, nullptr); }, false,
         false},
        {"mesh Release", [](Subjects& s) { s.mesh->Release(); }, true, true},
        {"mesh destroyed", [](Subjects& s) { s.mesh.reset(); }, true, true},
        {"mesh draw", [](Subjects& s) { s.mesh->Draw(s.model->GetTranslationMatrix(), 1); }, false, false},
        {"model Reset", [](Subjects& s) { s.model->Reset(); }, true, true},
        {"model destroyed", [](Subjects& s) { s.model.reset(); }, true, true},
        {"board Release", [](Subjects& s) { s.board->Release(); }, true, true},
        {"board Create refused", [](Subjects& s) { s.board->Create(nullptr, nullptr, nullptr, 0, 0); }, true, true},
        {"board destroyed", [](Subjects& s) { s.board.reset(); }, true, false},
    };
    for (const Case& c : cases) {
        Subjects subjects(device.Get(), &camera, &region);
        Settle();
        c.act(subjects);
        std::vector<std::string> expected;
        if (c.light) expected = kLightReset;
        if (c.blend) expected.insert(expected.end(), kBlendReset.begin(), kBlendReset.end());
        EXPECT_EQ(Probe(), expected) << c.name;
    }
}

}  // namespace
