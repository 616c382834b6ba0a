// GameFrame: polls the keyboard, then runs one step of the scene machine.
#include "BattleScenes.h"
#include "GameGlobals.h"
#include "GameMain.h"
#include "Keyboard.h"
#include "MenuScenes.h"
#include "TitleScenes.h"

// Runs a single scene per call: a change of currentScene takes effect at the next one, and the
// scene's result is returned unchanged.
int GameFrame() {
    if (keyboard) keyboard->Poll();
    switch (currentScene) {
    case Scene::TitleLoad: return SceneTitleLoad();
    case Scene::Title: return SceneTitle();
    case Scene::TitleUnload: return SceneTitleUnload();
    case Scene::StageMenuLoad: return SceneStageMenuLoad();
    case Scene::StageMenu: return SceneStageMenu();
    case Scene::StageLoad: return SceneStageLoad();
    case Scene::CharMenuLoad: return SceneCharMenuLoad();
    case Scene::CharMenu: return SceneCharMenu();
    case Scene::BattleStart: return SceneBattleStart();
    // Scene::Battle, 10, has no case of its own and arrives here, as would 9.
    default: return SceneBattle();
    }
}
