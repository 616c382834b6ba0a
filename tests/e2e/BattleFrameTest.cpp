/*
 * Compares captured battle frames to show that the stage, both fighters, the plate and the shots
 * reach the screen. Each case runs the game twice in child processes: first without the fighters'
 * clips, saving the first battle frame to a file, then with the full material, where that frame
 * may differ only around the fighters. The picture travels by file because the first child's
 * memory is gone when it ends. The second run continues through quiet and firing frames and
 * collects the shots near the player in each span.
 */
#include <gtest/gtest.h>

#include <d3dx9math.h>
#include <dinput.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "Camera.h"
#include "CleanRun.h"
#include "Fighter.h"
#include "GameGlobals.h"
#include "GameRun.h"
#include "MaterialTree.h"
#include "Picture.h"
#include "Shot.h"
#include "ShotList.h"

namespace {

struct BattleCase {
    int stage;      // stage menu option
    int character;  // character menu option
    const char* plate;
};

const BattleCase kCases[] = {
    {0, 0, "material/interface/battle/01_namespace.tga"},
    {0, 1, "material/interface/battle/02_namespace.tga"},
    {1, 0, "material/interface/battle/01_namespace.tga"},
    {1, 1, "material/interface/battle/02_namespace.tga"},
};

// The battle frames of a run, counted from the first one shown.
constexpr int kQuietFrames = 5;    // no keys
constexpr int kFiringFrames = 10;  // Z and X held
// 5 + 10 + 1 = 16: frames 1 to 5 are quiet, the keys are held on 6 to 15, and 16 takes the last
// picture and holds Escape.
constexpr int kLastFrame = kQuietFrames + kFiringFrames + 1;

// Left, top, right and bottom: 466 by 207 pixels, the size of the plate crop compared with it.
constexpr Box kPlateArea = {0, 390, 466, 597};
constexpr Box kAbovePlate = {0, 0, 800, 390};
constexpr float kFighterHeight = 3.5f;  // world units, hat included
constexpr float kNearPlayer = 5.0f;     // a shot this close to the player was fired by it

// Where a world point lands on the screen under the battle camera with this eye.
D3DXVECTOR3 ToScreen(const D3DXVECTOR3& eye, const D3DXVECTOR3& at, const D3DXVECTOR3& point) {
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    D3DXMATRIX view, projection, both;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    // These values must agree with the game's battle projection, or the boxes miss the fighters.
    // The angle is 40 degrees in radians.
    D3DXMatrixPerspectiveFovLH(&projection, 0.6981317f, 800.0f / 600.0f, 2.0f, 1536.0f);
    D3DXMatrixMultiply(&both, &view, &projection);
    D3DXVECTOR3 clip;
    D3DXVec3TransformCoord(&clip, &point, &both);
    // Maps -1..1 to 800 by 600 pixels with y turned downwards: (0, 0) lands at (400, 300) and (-1,
    // 1) at (0, 0).
    return D3DXVECTOR3((clip.x + 1.0f) * 400.0f, (1.0f - clip.y) * 300.0f, clip.z);
}

// A generous screen box around a fighter standing at its position.
Box FighterBox(const D3DXVECTOR3& eye, const D3DXVECTOR3& at, const Fighter& fighter) {
    const D3DXVECTOR3 feet = ToScreen(eye, at, D3DXVECTOR3(fighter.x, fighter.y, fighter.z));
    const D3DXVECTOR3 head = ToScreen(eye, at, D3DXVECTOR3(fighter.x, fighter.y + kFighterHeight, fighter.z));
    // Screen y grows downwards, so this is positive for a standing fighter. The margins scale with
    // it: a height of 100 pixels gives a box 140 wide and 140 high before clamping.
    const float height = feet.y - head.y;
    auto clamp = [](float value, int limit) { return std::clamp(static_cast<int>(value), 0, limit); };
    return {clamp(feet.x - 0.7f * height, 800), clamp(head.y - 0.2f * height, 600), clamp(feet.x + 0.7f * height, 800),
            clamp(feet.y + 0.2f * height, 600)};
}

// The live shots within kNearPlayer of the player's fighter.
void CollectShotsNearPlayer(std::set<const Shot*>& shots) {
    const Fighter& player = *fighters[0];
    // Slots that give null are skipped. The set is keyed by address, so a shot met again on a
    // later frame counts once.
    for (uint32_t i = 0; i < shotList->capacity; ++i) {
        const Shot* shot = shotList->Get(i);
        if (shot && std::hypot(shot->x - player.x, shot->z - player.z) < kNearPlayer) shots.insert(shot);
    }
}

class BattleFrameTest : public testing::TestWithParam<BattleCase> {
protected:
    // A run into the battle whose first battle frame is handed to look, then Esc after kLastFrame.
    static GameRun Battle(const std::function<void(int shown, const FrameInput&)>& battleFrame) {
        const BattleCase& c = GetParam();
        int shown = 0;
        return PlayGame([&](const FrameInput& input) {
            // Goes by the scene shown, not the one running, since captures read the picture of the
            // frame before. The first frame that runs the battle still shows an earlier scene and
            // so goes to WalkToBattle.
            if (input.shownScene == Scene::Battle) {
                battleFrame(++shown, input);
                if (shown == kLastFrame) input.Hold(DIK_ESCAPE);
                return;
            }
            WalkToBattle(input, c.stage, c.character);
        });
    }
};

TEST_P(BattleFrameTest, TheBattleShowsTheStageBothFightersAndThePlateAndTheKeysFire) {
    // Must outlive both runs, as the second reads the picture the first saved here. The children
    // leave through std::exit, which skips the destructors of locals, so only the parent removes
    // the folder.
    TempFolder noFighters;
    const std::string stagePicture = (noFighters.Path() / "stage.ppm").string();
    LinkMaterialWithoutFighterClips(noFighters.Path());
    // The same run where the fighters' clips are missing: the first battle frame without the fighters.
    ExpectCleanRun(
        [&] {
            Battle([&](int shown, const FrameInput&) {
                if (shown == 1) SavePpm(CaptureFrame(), stagePicture);
            });
        },
        noFighters.Path().string());

    ExpectCleanRun([&] {
        const BattleCase& c = GetParam();
        const Picture stage = LoadImage(stagePicture);
        Picture first, beforeFiring, afterFiring;
        std::set<const Shot*> quietShots, firedShots;
        uint32_t shotsBeforeFiring = 0;
        GameRun run = Battle([&](int shown, const FrameInput& input) {
            if (shown == 1) {
                first = CaptureFrame();
                const D3DXVECTOR3 eye = *camera->GetEye();
                const Fighter& player = *fighters[0];
                // The look-at point, 2 units above the player's position; like the eye, it has to
                // match the game's camera for the boxes to fit.
                const D3DXVECTOR3 at(player.x, player.y + 2.0f, player.z);
                const Box boxes[] = {FighterBox(eye, at, player), FighterBox(eye, at, *fighters[1])};
                // A failed assertion leaves only this callback; the run itself goes on.
                ASSERT_EQ(stage.width, 800);
                ASSERT_EQ(first.width, 800);
                EXPECT_GT(CountDifferent(first, stage, boxes[0]), 8000) << "the player's fighter";
                EXPECT_GT(CountDifferent(first, stage, boxes[1]), 100) << "the opponent";
                Picture firstOutside = first, stageOutside = stage;
                for (const Box& box : boxes) {
                    // Both boxes are blanked in both pictures, so the remaining pixels must be
                    // exactly equal.
                    Fill(firstOutside, box, 0);
                    Fill(stageOutside, box, 0);
                }
                EXPECT_EQ(CountDifferent(firstOutside, stageOutside, {0, 0, 800, 600}), 0);
            }
            if (shown <= kQuietFrames) CollectShotsNearPlayer(quietShots);
            // Taken before any firing key is held, so this picture and count are the baseline for
            // the last frame.
            if (shown == kQuietFrames) {
                beforeFiring = CaptureFrame();
                shotsBeforeFiring = shotList->used;
            }
            // Includes the last frame, one past the last held key, because the effect of a key
            // shows only in later frames.
            if (shown > kQuietFrames) CollectShotsNearPlayer(firedShots);
            if (shown > kQuietFrames && shown < kLastFrame) {
                input.Hold(DIK_Z);
                input.Hold(DIK_X);
            }
            if (shown == kLastFrame) {
                afterFiring = CaptureFrame();
                EXPECT_EQ(stageCount, c.stage == 0 ? 1u : 2u);
                EXPECT_EQ(playerIndex, c.character);
                EXPECT_GT(shotList->used, shotsBeforeFiring);
            }
        });
        EXPECT_EQ(run.result, 0);
        EXPECT_TRUE(run.deviceReleased);
        // The picture stays empty if no battle frame was shown, and the comparisons below need it.
        ASSERT_EQ(first.height, 600);

        // The stage fills the frame with its own colours.
        EXPECT_GT(CountColours(stage), 1000u);
        // At least 95 percent of the area above the plate: more than 296400 of 312000 pixels.
        EXPECT_GT(CountNonBlack(stage, kAbovePlate), 800 * 390 * 95 / 100);

        const Picture plate = Crop(LoadImage(c.plate), {0, 0, 466, 207});
        int opaque = 0;
        EXPECT_EQ(CountOpaqueMismatches(first, kPlateArea.left, kPlateArea.top, plate, 0, &opaque), 0);
        // Asks for more than 24115 opaque pixels, a quarter of the plate, so that a nearly
        // transparent image can't pass with little to compare.
        EXPECT_GT(opaque, 466 * 207 / 4);

        EXPECT_TRUE(quietShots.empty());
        EXPECT_GE(firedShots.size(), 13u);  // at least one spread of 3 and one fan of 10
        EXPECT_GT(CountDifferent(beforeFiring, afterFiring, {0, 0, 800, 600}), 0);
    });
}

// Both parts are needed, since test names within a suite must be unique and each stage and
// character appears twice.
std::string CaseName(const testing::TestParamInfo<BattleCase>& info) {
    return std::string(info.param.stage == 0 ? "Library" : "Outdoor") +
           (info.param.character == 0 ? "Oriha" : "Kesuna");
}

INSTANTIATE_TEST_SUITE_P(StagesAndCharacters, BattleFrameTest, testing::ValuesIn(kCases), CaseName);

}  // namespace
