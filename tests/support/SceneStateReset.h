// The game's scene state as it is when the program starts, for tests that run the game more
// than once in one process.
#pragma once

#include <cstring>

#include "GameGlobals.h"
#include "Opponent.h"

inline void ResetSceneState() {
    currentScene = Scene::TitleLoad;
    menuCursor = 0;
    enterLatch = 0;
    playerIndex = 0;
    stageCount = 0;
    opponentStep = 0;
    std::memset(menuLines, 0, sizeof menuLines);
}
