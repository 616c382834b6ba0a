// Runs the whole game from WinMain with a scripted keyboard; meant for a child process.
#pragma once

#include <functional>

// One frame of a run, seen from the keyboard read that begins it.
struct FrameInput {
    int read;        // the frame number from 0
    int scene;       // the scene this frame runs
    int shownScene;  // the scene of the frame before (-1 before the first); the back buffer shows it when it presented
    unsigned char* keys;

    void Hold(int key) const { keys[key] = 0x80; }
};

using FrameScript = std::function<void(const FrameInput&)>;

struct GameRun {
    int result = -1;              // WinMain's
    int frames = 0;               // frames that read the keyboard
    bool deviceReleased = false;  // a device was made and the game gave back every reference it held
};

// WinMain from the working directory, with script on the keyboard. A run that reaches
// frameLimit frames fails and its window is closed.
GameRun PlayGame(const FrameScript& script, int frameLimit = 400);

// Holds the keys that lead from the title through both menus into the battle, choosing
// stage option `stage` and character option `character` (0 the first, 1 the second).
// Enter goes down on every other frame, so each menu sees it up and then pressed.
void WalkToBattle(const FrameInput& frame, int stage, int character);
