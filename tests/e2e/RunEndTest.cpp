/*
 * Ends the game in different scenes, by a window close or by Escape, and checks the result, the
 * release of the device and the number of frames run. PlayGame calls the test's function with each
 * input read; WalkToBattle works the menus until the wanted scene comes up, and from then on only
 * the ending is played. DeviceWatch listens on the Direct3D seam to count presents, and can refuse
 * the device for the case where no frame may run.
 */
#include <gtest/gtest.h>

#include <d3d9.h>
#include <dinput.h>

#include <cstring>

#include "CleanRun.h"
#include "GameGlobals.h"
#include "GameRun.h"
#include "RenderDevice.h"
#include "d3d9/Seam.h"
#include "win32/TestSeams.h"

namespace {

// Counts the presents of every device; fails device creation when asked to.
class DeviceWatch final : public platform::D3d9Seam {
public:
    // Registers itself for its own lifetime, so it must be created before PlayGame and outlive it.
    // The destructor clears the seam and does not restore an earlier one, so two watches must not
    // overlap.
    explicit DeviceWatch(bool failCreation) : failCreation_(failCreation) { platform::SetD3d9Seam(this); }
    ~DeviceWatch() { platform::SetD3d9Seam(nullptr); }

    HRESULT OnCall(const platform::D3d9Call& call) override {
        if (std::strcmp(call.method, "Present") == 0) ++presents;
        if (failCreation_ && std::strcmp(call.method, "Direct3D::CreateDevice") == 0) return D3DERR_NOTAVAILABLE;
        return D3D_OK;
    }

    int presents = 0;

private:
    bool failCreation_;
};

enum class Ending { CloseWindow, Escape };

struct EndCase {
    const char* name;
    int scene;  // the run ends in the first frame of this scene
    int stage;
    Ending ending;
};

const EndCase kEnds[] = {
    {"CloseAtTheTitle", Scene::Title, 0, Ending::CloseWindow},
    {"CloseInTheStageMenu", Scene::StageMenu, 0, Ending::CloseWindow},
    {"CloseAfterTheLibraryLoad", Scene::CharMenuLoad, 0, Ending::CloseWindow},
    {"CloseAfterTheOutdoorLoad", Scene::CharMenuLoad, 1, Ending::CloseWindow},
    {"CloseInTheCharacterMenu", Scene::CharMenu, 1, Ending::CloseWindow},
    {"CloseInTheBattle", Scene::Battle, 1, Ending::CloseWindow},
    {"EscapeInTheFirstBattleFrame", Scene::Battle, 0, Ending::Escape},
};

class RunEndTest : public testing::TestWithParam<EndCase> {};

TEST_P(RunEndTest, TheRunEndsThroughShutdownWithWinMainReturningZero) {
    ExpectCleanRun([] {
        const EndCase& end = GetParam();
        DeviceWatch watch(false);
        int endRead = -1;
        int presentsAtEnd = 0;
        GameRun run = PlayGame([&](const FrameInput& input) {
            // endRead stays -1 until the scene is reached, which makes this block run once and
            // post a single close request.
            if (endRead < 0 && input.scene == end.scene) {
                endRead = input.read;
                presentsAtEnd = watch.presents;
                if (end.ending == Ending::CloseWindow) platform::test::PostWindowClose(nullptr);
            }
            // Entered in the same read that found the scene. Escape stays held in later reads too,
            // and the return keeps menu keys from mixing with the ending.
            if (endRead >= 0) {
                if (end.ending == Ending::Escape) input.Hold(DIK_ESCAPE);
                return;
            }
            WalkToBattle(input, end.stage, 1);
        });
        EXPECT_EQ(run.result, 0);
        EXPECT_TRUE(run.deviceReleased);
        // Stops here when the scene was never reached, as the frame counts below would mean
        // nothing with -1.
        ASSERT_GE(endRead, 0);
        // Reads count from 0: if the ending falls in read 10, a close gives 12 frames and Escape
        // gives 11.
        if (end.ending == Ending::CloseWindow) {
            // The pass that removes the close request still runs its frame; the next removes WM_QUIT.
            EXPECT_EQ(run.frames, endRead + 2);
        } else {
            // The frame that sees Esc is the last one and draws nothing.
            EXPECT_EQ(run.frames, endRead + 1);
            EXPECT_EQ(watch.presents, presentsAtEnd);
        }
    });
}

std::string EndName(const testing::TestParamInfo<EndCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryEnding, RunEndTest, testing::ValuesIn(kEnds), EndName);

TEST(RunEndTest, WithoutADeviceWinMainReturnsZeroBeforeAnyFrame) {
    ExpectCleanRun([] {
        DeviceWatch watch(true);
        GameRun run = PlayGame([](const FrameInput&) {});
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(run.frames, 0);
        EXPECT_EQ(watch.presents, 0);
        // Holds with no render device at all or with one that has no Direct3D device; the null
        // test must come first.
        EXPECT_TRUE(!renderDevice || !renderDevice->GetDevice());
    });
}

}  // namespace
