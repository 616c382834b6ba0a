// The whole game from its WinMain, driven by a key script: through the title and both menus
// into a battle on the chosen stage with the chosen character, where the player moves, turns
// and holds both fire keys for a number of frames, waits for the shots to thin out, and ends
// the game with Esc.
//   scripted_run STAGE CHARACTER FIRING_FRAMES    (STAGE, CHARACTER: 0 first option, 1 second)
// Exit status 0 when Esc ended the battle after shots were seen; 1 otherwise (also when the
// run was cut short by closing the window after too many frames).
#include <dinput.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "GameGlobals.h"
#include "ShotList.h"
#include "dinput/KeyScript.h"
#include "win32/Module.h"
#include "win32/TestSeams.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

constexpr unsigned char kDown = 0x80;
constexpr int kSettleFrames = 60;     // battle frames after the firing, before Esc
constexpr int kSpareFrames = 600;     // frames beyond the plan after which the run is cut short

struct Plan {
    int stage = 0;
    int character = 0;
    int firingFrames = 0;
};

struct Outcome {
    int battleFrames = 0;
    unsigned mostShots = 0;
    bool escaped = false;
    bool cutShort = false;
};

Plan plan;
Outcome outcome;

// A menu: the option held (Down for the second), Enter on every other read so that the
// Enter latch is seen clear before a press is taken.
void Choose(int option, int read, unsigned char keys[256]) {
    if (option == 1) keys[DIK_DOWN] = kDown;
    if (read % 2 == 1) keys[DIK_RETURN] = kDown;
}

// The battle: both patterns fired while moving in a square and turning, then still, then Esc.
void Fight(unsigned char keys[256]) {
    const int frame = outcome.battleFrames++;
    if (shotList && shotList->used > outcome.mostShots) outcome.mostShots = shotList->used;
    if (frame < plan.firingFrames) {
        static const unsigned char kMoves[] = {DIK_UP, DIK_RIGHT, DIK_DOWN, DIK_LEFT};
        keys[kMoves[frame / 50 % 4]] = kDown;
        keys[frame / 100 % 2 ? DIK_S : DIK_A] = kDown;
        keys[DIK_Z] = kDown;
        keys[DIK_X] = kDown;
    } else if (frame >= plan.firingFrames + kSettleFrames) {
        keys[DIK_ESCAPE] = kDown;
        outcome.escaped = true;
    }
}

void Script(int read, unsigned char keys[256]) {
    if (read > plan.firingFrames + kSettleFrames + kSpareFrames) {
        outcome.cutShort = true;
        platform::test::PostWindowClose(nullptr);
        return;
    }
    switch (currentScene) {
    case Scene::Title: keys[DIK_RETURN] = kDown; break;
    case Scene::StageMenu: Choose(plan.stage, read, keys); break;
    case Scene::CharMenu: Choose(plan.character, read, keys); break;
    default:
        if (currentScene >= Scene::Battle) Fight(keys);
        break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s STAGE CHARACTER FIRING_FRAMES\n", argv[0]);
        return 2;
    }
    plan.stage = std::atoi(argv[1]);
    plan.character = std::atoi(argv[2]);
    plan.firingFrames = std::atoi(argv[3]);

    platform::test::SetKeyScript(Script);
    char commandLine[] = "";
    WinMain(platform::ModuleInstance(), nullptr, commandLine, SW_SHOWDEFAULT);
    platform::test::SetKeyScript(nullptr);

    std::printf("battle frames %d, most live shots %u, stage %d, player %d%s\n", outcome.battleFrames,
                outcome.mostShots, plan.stage, playerIndex, outcome.cutShort ? ", cut short" : "");
    return outcome.escaped && !outcome.cutShort && outcome.mostShots > 0 ? 0 : 1;
}
