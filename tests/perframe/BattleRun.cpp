/*
 * Drives the game from its initialisation through the menus into a battle by running frames and
 * writing the scene and cursor that key presses would lead to. The constructor must come first, as
 * it sets the working folder and the global application record; Start then initialises the game,
 * and Frame advances it. The shot counts are read from the game's global shot list.
 */
#include "BattleRun.h"

#include <cstdio>

#include <unistd.h>

#include "BitSet.h"
#include "Fighter.h"
#include "GameGlobals.h"
#include "GameMain.h"
#include "ProgramInstance.h"
#include "SceneStateReset.h"
#include "Shot.h"
#include "ShotList.h"

namespace {

// One step of the title and the menus: the scene the call must leave, and where Enter would
// go from there with the menu cursor it leaves (none: the scene goes on by itself).
struct MenuStep {
    int sceneAfter;
    int chosenScene;
    int cursor;
};
constexpr int kGoesOn = -1;

}  // namespace

BattleRun::BattleRun() {
    if (chdir(GAME_FOLDER) != 0) std::perror(GAME_FOLDER);
    context_ = {window_.Get(), ProgramInstance(), 0, 800, 600};
    // The global points into this object, so only one run can exist at a time.
    appContext = &context_;
    ResetSceneState();
}

BattleRun::~BattleRun() {
    // Shutdown comes before the record is cleared and before the window member is destroyed.
    if (initialised_) GameShutdown();
    appContext = nullptr;
}

bool BattleRun::Start(Stage stage) {
    if (GameInit() != 0) return false;
    // Set before the menus, so that the destructor shuts the game down even if a step below fails.
    initialised_ = true;
    const int stageCursor = stage == Stage::Outdoor ? 1 : 0;
    const MenuStep steps[] = {
        {Scene::Title, Scene::TitleUnload, 0},    {Scene::StageMenuLoad, kGoesOn, 0},
        {Scene::StageMenu, kGoesOn, 0},           {Scene::StageMenu, Scene::StageLoad, stageCursor},
        {Scene::CharMenuLoad, kGoesOn, 0},        {Scene::CharMenu, kGoesOn, 0},
        {Scene::CharMenu, Scene::BattleStart, 0}, {Scene::Battle, kGoesOn, 0},
    };
    for (const MenuStep& step : steps) {
        // Each frame must end in the expected scene; only then is the next choice written, for the
        // following frame to act on.
        if (Frame({}) != 0 || currentScene != step.sceneAfter) return false;
        if (step.chosenScene != kGoesOn) {
            menuCursor = step.cursor;
            currentScene = step.chosenScene;
        }
    }
    return true;
}

int BattleRun::Frame(std::initializer_list<uint32_t> commands) {
    Fighter* player = fighters ? fighters[0] : nullptr;
    for (uint32_t command : commands) {
        // Outside a battle there may be no fighter, and the commands are then dropped.
        if (player && player->commands) player->commands->Set(command);
    }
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
    // Walks the capacity instead of the used count, because slots can be empty between shots.
    for (uint32_t i = 0; shotList && i < shotList->capacity; ++i) {
        const Shot* shot = shotList->Get(i);
        if (shot && shot->counter == 1) ++fired;
    }
    return fired;
}
