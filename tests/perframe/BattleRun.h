// Runs the game's own functions, from GameInit through the title and both menus into the
// battle, on a window of its own. The choices a player's keys would make are written into the
// game's scene state, and the player's commands into its fighter, so that no keyboard is needed.
// The game's scene state starts from zero in each run.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "AppContext.h"
#include "TestWindow.h"

enum class Stage { Library, Outdoor };

class BattleRun {
public:
    // Changes to the game folder, makes the application record and resets the scene state.
    BattleRun();
    // Shuts the game down when it started.
    ~BattleRun();
    BattleRun(const BattleRun&) = delete;
    BattleRun& operator=(const BattleRun&) = delete;

    // GameInit, then the menus with the stage and the first character: true once in the battle.
    bool Start(Stage stage);
    // One pass of the game's loop with these commands of the player's fighter held, as its
    // keys would set them: at most one message, then GameFrame. Allocates nothing itself.
    int Frame(std::initializer_list<uint32_t> commands);

    // Shots held by the shot list.
    static uint32_t LiveShots();
    // Shots fired in the last frame: those that made their first step in it.
    static uint32_t ShotsFiredInLastFrame();

private:
    TestWindow window_;
    AppContext context_ = {};
    bool initialised_ = false;
};
