// Runs the game's own functions, from GameInit through the title and both menus into the
// battle, with a scripted keyboard on a window of the test layer. The renderer is the one the
// environment picks (VELMORIA_RENDERER). The game's scene state starts from zero in each run.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "AppContext.h"
#include "TestWindow.h"

enum class Stage { Library, Outdoor };

class BattleRun {
public:
    // Changes to the game folder, makes the application record, resets the scene state and
    // installs the key script.
    BattleRun();
    // Shuts the game down when it started; removes the key script.
    ~BattleRun();
    BattleRun(const BattleRun&) = delete;
    BattleRun& operator=(const BattleRun&) = delete;

    // GameInit, then the menus with the stage and the first character: true once in the battle.
    bool Start(Stage stage);
    // One pass of the game's loop with these keys down: at most one message, then GameFrame.
    // Allocates nothing itself.
    int Frame(std::initializer_list<int> keys);

    // Shots held by the shot list.
    static uint32_t LiveShots();
    // Shots fired in the last frame: those that made their first step in it.
    static uint32_t ShotsFiredInLastFrame();

private:
    TestWindow window_;
    AppContext context_ = {};
    unsigned char held_[256] = {};
    bool initialised_ = false;
};
