/*
 * Runs the game's WinMain and steers it from a callback made at each keyboard read, so frames are
 * counted by reads. PlayGame wraps each read for the script, and WalkToBattle is a ready step that
 * scripts can call.
 */
#include "GameRun.h"

#include <gtest/gtest.h>

#include <d3d9.h>
#include <dinput.h>
#include <windows.h>

#include "GameGlobals.h"
#include "RenderDevice.h"
#include "dinput/KeyScript.h"
#include "win32/Module.h"
#include "win32/TestSeams.h"

GameRun PlayGame(const FrameScript& script, int frameLimit) {
    GameRun run;
    int shownScene = -1;
    IDirect3DDevice9* device = nullptr;
    platform::test::SetKeyScript([&](int read, unsigned char keys[256]) {
        // Takes a reference of its own once the device exists, so the device survives WinMain and
        // the final Release can show by 0 that no other reference is left.
        if (!device && renderDevice) {
            device = renderDevice->GetDevice();
            if (device) device->AddRef();
        }
        run.frames = read + 1;
        if (read >= frameLimit) {
            ADD_FAILURE() << "the run is still going after " << frameLimit << " frames";
            platform::test::PostWindowClose(nullptr);
            return;
        }
        script(FrameInput{read, currentScene, shownScene, keys});
        shownScene = currentScene;
    });
    char commandLine[] = "";
    run.result = WinMain(platform::ModuleInstance(), nullptr, commandLine, SW_SHOWDEFAULT);
    // The callback refers to locals of this function, so it must not stay installed.
    platform::test::SetKeyScript(nullptr);
    if (device) run.deviceReleased = device->Release() == 0;
    return run;
}

void WalkToBattle(const FrameInput& frame, int stage, int character) {
    const int choice = frame.scene == Scene::StageMenu ? stage : frame.scene == Scene::CharMenu ? character : 0;
    if (choice == 1) frame.Hold(DIK_DOWN);
    if (frame.read % 2 == 0) frame.Hold(DIK_RETURN);
}
