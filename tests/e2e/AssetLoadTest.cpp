/*
 * Plays the game from the title into the battle in a child process and checks that the files it
 * asks for exist and that its assets are loaded. A path watch records the requests while the
 * scripted frames walk through the menus, and the first battle frame inspects the game's global
 * lists. Most expectations come after the run, still inside the child, so a failure reaches the
 * parent through the exit code.
 */
#include <gtest/gtest.h>

#include <dinput.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "AnimatedMesh.h"
#include "CleanRun.h"
#include "GameGlobals.h"
#include "GameRun.h"
#include "Texture.h"
#include "win32/TestSeams.h"

namespace {

constexpr int kBattleFrames = 5;

struct AssetCase {
    const char* name;
    int stage;
    int character;
    const char* stageFile;  // the stage's first model, as the game names it
};

const AssetCase kRuns[] = {
    {"Library", 0, 0, ".\\material\\bg\\library\\library.x"},
    {"Outdoor", 1, 1, ".\\material\\bg\\sky_summer\\soramine_summer.x"},
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name.
void PrintTo(const AssetCase& c, std::ostream* os) { *os << c.name; }

std::string Lines(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\n";
    return text;
}

// The game's textures without an image and its meshes without a frame tree.
std::vector<std::string> NotLoaded() {
    std::vector<std::string> names;
    // A failing entry is reported as list name plus index, such as charATextures2. The entries
    // themselves are dereferenced, so they must already exist when this runs.
    auto textures = [&](const char* name, Texture** list, int n) {
        for (int i = 0; i < n; ++i)
            if (!list[i]->GetTexture()) names.push_back(name + std::to_string(i));
    };
    auto meshes = [&](const char* name, AnimatedMesh** list, int n) {
        for (int i = 0; i < n; ++i)
            if (!list[i]->rootFrame) names.push_back(name + std::to_string(i));
    };
    textures("charATextures", charATextures, 3);
    textures("charBTextures", charBTextures, 3);
    textures("charAShotTextures", charAShotTextures, 2);
    textures("charBShotTextures", charBShotTextures, 2);
    textures("plateTextures", plateTextures, 2);
    meshes("charAMeshes", charAMeshes, 4);
    meshes("charBMeshes", charBMeshes, 4);
    // The number of stage models depends on the stage, so the game's own count bounds the list.
    meshes("stageMeshes", stageMeshes, static_cast<int>(stageCount));
    return names;
}

class AssetLoadTest : public testing::TestWithParam<AssetCase> {};

// From the title through both menus into the battle, every file the game asks for is in the
// generated tree, and everything it loads from them holds its image or frames.
TEST_P(AssetLoadTest, EveryFileTheRunAsksForIsFoundAndLoads) {
    const AssetCase& c = GetParam();
    ExpectCleanRun([&] {
        std::vector<std::string> asked, missing, notLoaded;
        platform::test::SetPathWatch([&](const char* path, bool found) {
            asked.push_back(path);
            if (!found) missing.push_back(path);
        });
        bool titleLoaded = false;
        int battleFrames = 0;
        GameRun run = PlayGame([&](const FrameInput& input) {
            // Each title frame overwrites the flag, so the last one decides.
            if (input.scene == Scene::Title) titleLoaded = titleTexture && titleTexture->GetTexture();
            if (input.scene != Scene::Battle) return WalkToBattle(input, c.stage, c.character);
            // The lists are inspected once, on the first battle frame. With kBattleFrames at 5,
            // Escape is first held on the sixth, which leaves the counter above 5 as expected
            // below.
            if (battleFrames++ == 0) notLoaded = NotLoaded();
            if (battleFrames > kBattleFrames) input.Hold(DIK_ESCAPE);
        });
        // The watch refers to local vectors, so it has to be removed before they go out of scope.
        platform::test::SetPathWatch(nullptr);
        EXPECT_EQ(run.result, 0);
        EXPECT_GT(battleFrames, kBattleFrames);
        EXPECT_TRUE(missing.empty()) << "not in the tree:\n" << Lines(missing);
        EXPECT_TRUE(notLoaded.empty()) << "not loaded:\n" << Lines(notLoaded);
        EXPECT_TRUE(titleLoaded);
        // The list of missing files would also be empty if nothing had been recorded; finding the
        // stage's model shows that the watch worked and that the chosen stage was loaded.
        EXPECT_NE(std::find(asked.begin(), asked.end(), c.stageFile), asked.end()) << Lines(asked);
    });
}

std::string RunName(const testing::TestParamInfo<AssetCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(BothStages, AssetLoadTest, testing::ValuesIn(kRuns), RunName);

}  // namespace
