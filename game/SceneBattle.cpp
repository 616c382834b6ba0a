/*
 * Plays one frame of the battle per call. Held keys and the opponent's script first set commands
 * on the two fighters, then the battle manager turns them into animation and movement, the shots
 * are stepped, and the manager submits what is to be drawn. After that the stage and fighter
 * models are prepared, the camera is aimed from the player's new position, and everything is drawn
 * and presented. The scene never switches to another one; it ends the run by returning non-zero on
 * Escape.
 */
#include <cstdint>

#include <d3d9.h>
#include <dinput.h>

#include "AngleMath.h"
#include "AppContext.h"
#include "BattleManager.h"
#include "BattleScenes.h"
#include "Camera.h"
#include "DrawQueue.h"
#include "Fighter.h"
#include "GameGlobals.h"
#include "GameKeys.h"
#include "ImageSprite.h"
#include "ModelObject.h"
#include "Opponent.h"
#include "RenderDevice.h"
#include "Shot.h"
#include "ShotList.h"

namespace {

struct KeyCommand {
    uint8_t key;
    uint32_t command;
};
// Each held key sets its own command, so several can be set in one frame, such as Up with DIK_Z
// for moving while firing.
constexpr KeyCommand kKeys[] = {
    {DIK_UP, CommandUp},      {DIK_RIGHT, CommandRight}, {DIK_DOWN, CommandDown}, {DIK_LEFT, CommandLeft},
    {DIK_A, CommandTurnLeft}, {DIK_S, CommandTurnRight}, {DIK_Z, CommandSpread},  {DIK_X, CommandFan},
};

constexpr float kLibraryHeight = -10.0f;
constexpr float kOutdoorHeight = -70.0f;
// A full turn of the sky takes 360 / 0.036 = 10000 frames.
constexpr float kSkyTurn = 0.036f;  // degrees per battle frame
// A fixed step per frame, not measured time, so the animation speed follows the frame rate.
constexpr double kFighterTimeStep = 0.0125;

constexpr float kEyeDistance = 12.0f;
constexpr float kEyeHeight = 5.0f;
constexpr float kLookAtLift = 2.0f;
constexpr float kFieldOfView = 0.6981317f;  // 40 degrees
constexpr float kNear = 2.0f;
constexpr float kFar = 1536.0f;
constexpr D3DCOLOR kClearColour = 0xFF000000;

// The caller has checked that player.commands is not null.
void ReadKeys(Fighter& player) {
    for (const KeyCommand& k : kKeys) {
        if (IsGameKeyDown(k.key)) {
            player.commands->Set(k.command);
        }
    }
}

// Steps every held shot and removes those that died in this step.
void UpdateShots(ShotList& list) {
    // Remove empties a slot without moving the others, so removing during the walk skips no shot.
    for (uint32_t i = 0; i < list.capacity; ++i) {
        Shot* shot = list.Get(i);
        if (!shot) {
            continue;
        }
        shot->Update();
        if (shot->state.IsSet(ShotDead)) {
            shot->state.Clear(ShotDead);
            list.Remove(i);
        }
    }
}

ModelObject* StageModel(uint32_t i) { return stageModels ? stageModels[i] : nullptr; }

// Lights and places the stage models; the outdoor sky turns a little further each frame.
void PlaceStage() {
    // LoadStage sets stageCount to 1 for the library and 2 for the outdoor stage, so the count
    // also tells which stage is loaded.
    const float height = stageCount == 1 ? kLibraryHeight : kOutdoorHeight;
    for (uint32_t i = 0; i < stageCount; ++i) {
        ModelObject* model = StageModel(i);
        if (!model) {
            continue;
        }
        model->lightState.SetLight0Enable(1);
        model->lightState.SetLighting(1);
        model->lightState.SetLight(0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0xFFFFFFFF);
        model->SetScale(1.0f);
        model->SetPosition(0.0f, height, 0.0f);
    }
    // The sky is the second path of the outdoor stage, hence model 1.
    ModelObject* sky = stageCount == 2 ? StageModel(1) : nullptr;
    if (sky) {
        sky->RotateY(kSkyTurn, 1.0f);
    }
}

void PlaceFighterModel(ModelObject* model) {
    if (!model) {
        return;
    }
    model->lightState.SetLight0Enable(0);
    model->lightState.SetLighting(0);
    model->SetScale(1.0f);
    model->Advance(kFighterTimeStep);
}

// The eye stands kEyeDistance behind the player's fighter, against its forward direction.
void AimCamera(const Fighter& player) {
    // The 90 degree offset and the sign change convert the fighter's angle to the one
    // PointOnCircle takes here; changing either moves the eye away from the fighter's back.
    const float side = player.angle - 90.0f;
    float eyeX = 0.0f;
    float eyeZ = 0.0f;
    PointOnCircle(player.x, player.z, Negate(side), kEyeDistance, &eyeX, &eyeZ);
    camera->LookAt(eyeX, kEyeHeight, eyeZ, player.x, player.y + kLookAtLift, player.z, 0.0f, 1.0f, 0.0f);
    camera->SetViewport(0, 0, appContext->width, appContext->height, 0.0f, 1.0f);
    // Both sizes are converted before dividing: 800 / 600 in integers would give 1 instead of
    // 1.333.
    camera->SetProjection(kFieldOfView, static_cast<float>(appContext->width) / static_cast<float>(appContext->height),
                          kNear, kFar);
}

}  // namespace

int SceneBattle() {
    // Any non-zero result makes WinMain set the quit flag, and nothing of this frame is stepped or
    // drawn.
    if (IsGameKeyDown(DIK_ESCAPE)) {
        return -1;
    }
    // SceneBattleStart has put the player's fighter in slot 0, whichever character was chosen.
    Fighter* player = fighters ? fighters[0] : nullptr;
    if (player && player->commands) {
        ReadKeys(*player);
    }
    // Must come before MapCommands, like the keys, for the commands to count in this frame.
    StepOpponent();

    if (battleManager) {
        battleManager->MapCommands();
        battleManager->Animate();
        battleManager->Move();
        // Expired shots leave the list before Submit runs.
        if (battleManager->shotList) {
            UpdateShots(*battleManager->shotList);
        }
        battleManager->Submit();
    }

    PlaceStage();
    PlaceFighterModel(charAModel);
    PlaceFighterModel(charBModel);

    renderDevice->BeginScene();
    // Set before Clear, because a Direct3D clear without rectangles covers the current viewport.
    if (player && camera) {
        AimCamera(*player);
    }
    renderDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClearColour, 1.0f, 0);
    for (uint32_t i = 0; i < stageCount; ++i) {
        if (ModelObject* model = StageModel(i)) {
            model->Draw();
        }
    }
    if (drawQueue) {
        drawQueue->DrawAll();
    }
    if (plateSprite) {
        plateSprite->Draw();
    }
    renderDevice->EndScene();
    renderDevice->Present(nullptr, nullptr, nullptr, nullptr);
    return 0;
}
