#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <d3d9.h>

#include "GameFixture.h"
#include "RenderDevice.h"
#include "dinput/InputEndWatch.h"

namespace {

struct EndCase {
    const char* name;
    int calls;  // GameFrame calls before the end
    int stage;  // the menus' choices
    int character;
    int scene;  // where the run is when it ends
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class GameShutdownTest : public GameFixture, public testing::WithParamInterface<EndCase> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_EQ(Init(), 0);
    }

    std::vector<int> Keys(int i) const { return RoadKeys(i, GetParam().stage, GetParam().character); }

    // The case's frames, up to where its run ends.
    void PlayToTheEnd() {
        const EndCase& c = GetParam();
        for (int i = 0; i < c.calls; ++i) {
            held_ = Keys(i);
            ASSERT_EQ(GameFrame(), 0) << i;
        }
        ASSERT_EQ(currentScene, c.scene);
    }
};

// Every object that holds a reference to the device (sprites, fonts, meshes, the render device
// itself) gives it back: once the game has shut down, the test's reference is the last one.
TEST_P(GameShutdownTest, ReleasesEveryReferenceToTheDevice) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());

    IDirect3DDevice9* device = renderDevice->GetDevice();
    ASSERT_NE(device, nullptr);
    device->AddRef();
    initialised_ = false;
    EXPECT_EQ(GameShutdown(), 0);
    EXPECT_EQ(device->Release(), 0u);
}

// Every user of the device has given it back before the render device releases it: every
// texture and buffer ends first, then the device (its last reference gone with that release),
// then the factory.
TEST_P(GameShutdownTest, TheDeviceGoesLastThenItsFactory) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    device_.ClearCalls();
    initialised_ = false;
    EXPECT_EQ(GameShutdown(), 0);
    const std::vector<std::string> ends = device_.Texts();
    ASSERT_GT(ends.size(), 2u);
    EXPECT_THAT(std::vector<std::string>(ends.end() - 2, ends.end()),
                testing::ElementsAre("Device::~Device()", "Direct3D::~Direct3D()"));
    for (size_t i = 0; i + 2 < ends.size(); ++i) EXPECT_EQ(ends[i].rfind("Resource::~Resource(", 0), 0u) << i;
}

// The keyboard device ends before the DirectInput object that made it.
TEST_P(GameShutdownTest, TheKeyboardEndsBeforeItsDirectInputObject) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    std::vector<std::string> ends;
    platform::test::SetInputEndWatch([&ends](const char* object) { ends.push_back(object); });
    initialised_ = false;
    EXPECT_EQ(GameShutdown(), 0);
    platform::test::SetInputEndWatch(nullptr);
    EXPECT_THAT(ends, testing::ElementsAre("SystemKeyboard", "DirectInput"));
}

INSTANTIATE_TEST_SUITE_P(Ends, GameShutdownTest,
                         testing::Values(EndCase{"BeforeTheFirstFrame", 0, 0, 0, Scene::TitleLoad},
                                         EndCase{"AtTheTitle", 2, 0, 0, Scene::Title},
                                         EndCase{"InTheStageMenu", 6, 0, 0, Scene::StageMenu},
                                         EndCase{"AfterTheOutdoorLoad", 8, 1, 0, Scene::CharMenuLoad},
                                         EndCase{"InTheLibraryBattle", 60, 0, 0, Scene::Battle},
                                         EndCase{"InTheOutdoorBattleAsCharacterB", 60, 1, 1, Scene::Battle}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
