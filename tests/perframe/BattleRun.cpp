#include "BattleRun.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

#include <dinput.h>

#include "GameGlobals.h"
#include "GameMain.h"
#include "Opponent.h"
#include "Shot.h"
#include "ShotList.h"
#include "dinput/KeyScript.h"
#include "win32/Module.h"

namespace {

// One menu step: the keys held and the scene the call must leave.
struct MenuStep {
    std::initializer_list<int> keys;
    int sceneAfter;
};

}  // namespace

BattleRun::BattleRun() {
    if (chdir(GAME_FOLDER) != 0) std::perror(GAME_FOLDER);
    context_ = {window_.Get(), platform::ModuleInstance(), 0, 800, 600};
    appContext = &context_;
    currentScene = Scene::TitleLoad;
    menuCursor = 0;
    enterLatch = 0;
    playerIndex = 0;
    stageCount = 0;
    opponentStep = 0;
    std::memset(menuLines, 0, sizeof menuLines);
    platform::test::SetKeyScript([this](int, unsigned char keys[256]) { std::memcpy(keys, held_, sizeof held_); });
}

BattleRun::~BattleRun() {
    if (initialised_) GameShutdown();
    platform::test::SetKeyScript(nullptr);
    appContext = nullptr;
}

bool BattleRun::Start(Stage stage) {
    if (GameInit() != 0) return false;
    initialised_ = true;
    const int cursorKey = stage == Stage::Outdoor ? DIK_DOWN : DIK_UP;
    const MenuStep steps[] = {
        {{}, Scene::Title},         {{DIK_RETURN}, Scene::TitleUnload},
        {{}, Scene::StageMenuLoad}, {{}, Scene::StageMenu},
        {{}, Scene::StageMenu},     {{cursorKey, DIK_RETURN}, Scene::StageLoad},
        {{}, Scene::CharMenuLoad},  {{}, Scene::CharMenu},
        {{}, Scene::CharMenu},      {{DIK_RETURN}, Scene::BattleStart},
        {{}, Scene::Battle},
    };
    for (const MenuStep& step : steps) {
        if (Frame(step.keys) != 0 || currentScene != step.sceneAfter) return false;
    }
    return true;
}

int BattleRun::Frame(std::initializer_list<int> keys) {
    std::memset(held_, 0, sizeof held_);
    for (int key : keys) held_[key] = 0x80;
    MSG message;
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return GameFrame();
}

uint32_t BattleRun::LiveShots() { return shotList ? shotList->used : 0; }

uint32_t BattleRun::ShotsFiredInLastFrame() {
    uint32_t fired = 0;
    for (uint32_t i = 0; shotList && i < shotList->capacity; ++i) {
        const Shot* shot = shotList->Get(i);
        if (shot && shot->counter == 1) ++fired;
    }
    return fired;
}
