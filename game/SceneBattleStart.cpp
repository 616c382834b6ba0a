/*
 * Assigns the chosen character to the player: fighters[0] is the one the keys steer, so choosing
 * the second swaps the pair, and playerIndex records the choice.
 */
#include <utility>

#include "BattleScenes.h"
#include "GameGlobals.h"
#include "ImageSprite.h"

int SceneBattleStart() {
    if (menuCursor == 0) {
        playerIndex = 0;
    } else if (menuCursor == 1) {
        if (fighters) std::swap(fighters[0], fighters[1]);
        playerIndex = 1;
    }
    if (plateSprite && plateRegions) plateSprite->SetRegion(plateRegions[playerIndex]);
    currentScene = Scene::Battle;
    return 0;
}
