// The scenes from the stage choice to the battle. Each runs one call of GameFrame.
#pragma once

// Loads the stage that the stage menu chose; moves on to the character menu. Returns 0.
int SceneStageLoad();
// Makes the chosen character's fighter the player's and shows its name plate. Returns 0.
int SceneBattleStart();
// One battle frame: 0, or -1 when Esc is down (nothing else happens then).
int SceneBattle();
