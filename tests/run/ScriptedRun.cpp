// The whole game from its WinMain, driven by a key script.
//   scripted_run battle STAGE CHARACTER FIRING_FRAMES
//     Through the title and both menus into a battle on the chosen stage with the chosen
//     character (0 the first option, 1 the second), where the player moves, turns and holds
//     both fire keys for FIRING_FRAMES frames, waits for the shots to thin out, and presses
//     Esc. Exit status 0 when Esc ended the battle after shots were seen.
//   scripted_run keys SEED FRAMES
//     Random keys on every frame (Esc rarely), then the window is closed after FRAMES frames
//     if the game has not ended by then. Exit status 0 when WinMain returned.
// A run that goes on far beyond its plan is cut short by closing the window (exit status 1).
#include <dinput.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "GameGlobals.h"
#include "ShotList.h"
#include "dinput/KeyScript.h"
#include "win32/Module.h"
#include "win32/TestSeams.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

constexpr unsigned char kDown = 0x80;
constexpr int kSettleFrames = 60;  // battle frames after the firing, before Esc
constexpr int kSpareFrames = 600;  // frames beyond the plan after which a run is cut short

struct Plan {
    bool battle = false;
    int stage = 0;
    int character = 0;
    int firingFrames = 0;
    int randomFrames = 0;
    std::mt19937 random;
    int Frames() const { return battle ? firingFrames + kSettleFrames + kSpareFrames : randomFrames; }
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
    const int frame = outcome.battleFrames;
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

void PlayBattle(int read, unsigned char keys[256]) {
    switch (currentScene) {
    case Scene::Title: keys[DIK_RETURN] = kDown; break;
    case Scene::StageMenu: Choose(plan.stage, read, keys); break;
    case Scene::CharMenu: Choose(plan.character, read, keys); break;
    default:
        if (currentScene >= Scene::Battle) Fight(keys);
        break;
    }
}

// Each game key down half the time, Esc once in 500 frames, any other key once in 50.
void PressRandomKeys(unsigned char keys[256]) {
    static const unsigned char kGameKeys[] = {DIK_RETURN, DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT,
                                              DIK_A,      DIK_S,  DIK_Z,    DIK_X};
    for (unsigned char key : kGameKeys)
        if (plan.random() % 2) keys[key] = kDown;
    if (plan.random() % 500 == 0) keys[DIK_ESCAPE] = kDown;
    if (plan.random() % 50 == 0) keys[plan.random() % 256] = static_cast<unsigned char>(plan.random());
}

void Script(int read, unsigned char keys[256]) {
    if (currentScene >= Scene::Battle) {
        if (shotList && shotList->used > outcome.mostShots) outcome.mostShots = shotList->used;
        ++outcome.battleFrames;
    }
    if (read >= plan.Frames()) {
        outcome.cutShort = plan.battle;
        platform::test::PostWindowClose(nullptr);
        return;
    }
    if (plan.battle)
        PlayBattle(read, keys);
    else
        PressRandomKeys(keys);
}

bool ReadPlan(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "battle") == 0) {
        plan.battle = true;
        plan.stage = std::atoi(argv[2]);
        plan.character = std::atoi(argv[3]);
        plan.firingFrames = std::atoi(argv[4]);
        return true;
    }
    if (argc == 4 && std::strcmp(argv[1], "keys") == 0) {
        plan.random.seed(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
        plan.randomFrames = std::atoi(argv[3]);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!ReadPlan(argc, argv)) {
        std::fprintf(stderr, "usage: %s battle STAGE CHARACTER FIRING_FRAMES | keys SEED FRAMES\n", argv[0]);
        return 2;
    }
    platform::test::SetKeyScript(Script);
    char commandLine[] = "";
    WinMain(platform::ModuleInstance(), nullptr, commandLine, SW_SHOWDEFAULT);
    platform::test::SetKeyScript(nullptr);

    std::printf("scene %d, battle frames %d, most live shots %u, stage %u, player %d%s\n", currentScene,
                outcome.battleFrames, outcome.mostShots, stageCount, playerIndex,
                outcome.cutShort ? ", cut short" : "");
    if (!plan.battle) return 0;
    return outcome.escaped && !outcome.cutShort && outcome.mostShots > 0 ? 0 : 1;
}
