/*
 * Takes the title picture through its three stages, each ending by setting currentScene to the
 * next. Deleting waits for a scene of its own because SceneTitle still draws the sprite in the
 * frame that sees Enter.
 */
#include "TitleScenes.h"

#include <new>

#include <dinput.h>

#include "GameArrays.h"
#include "GameGlobals.h"
#include "GameKeys.h"
#include "ImageSprite.h"
#include "RenderDevice.h"
#include "SceneFrame.h"
#include "Texture.h"
#include "TextureRegion.h"

int SceneTitleLoad() {
    IDirect3DDevice9* device = renderDevice->GetDevice();
    titleTexture = new (std::nothrow) Texture(device);
    if (titleTexture) titleTexture->Load(".\\material\\interface\\title\\title.tga", 0, 0, 0, 0, 0);
    titleRegion = new (std::nothrow) TextureRegion();
    // The region covers 800 by 600, the size of the window's client area.
    if (titleRegion) titleRegion->Init(titleTexture, 0, 0, 800, 600);
    titleSprite = new (std::nothrow) ImageSprite(device, titleRegion);
    currentScene = Scene::Title;
    return 0;
}

int SceneTitle() {
    if (IsGameKeyDown(DIK_RETURN)) {
        // Stops the same key press from also choosing a stage in the menu that follows.
        enterLatch = 1;
        currentScene = Scene::TitleUnload;
    }
    Sprite* sprites[] = {titleSprite};
    DrawSceneFrame(sprites, 1);
    return 0;
}

int SceneTitleUnload() {
    currentScene = Scene::StageMenuLoad;
    DeleteObject(titleTexture);
    DeleteObject(titleRegion);
    DeleteObject(titleSprite);
    return 0;
}
