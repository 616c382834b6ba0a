// GameShutdown: every game-wide object, users before what they use, the device last.
#include "AnimatedMesh.h"
#include "BattleManager.h"
#include "Camera.h"
#include "DrawQueue.h"
#include "Fighter.h"
#include "Font.h"
#include "GameArrays.h"
#include "GameGlobals.h"
#include "GameMain.h"
#include "ImageSprite.h"
#include "InputSystem.h"
#include "Keyboard.h"
#include "ModelObject.h"
#include "MotionSegments.h"
#include "MotionTable.h"
#include "PtrArray.h"
#include "RenderDevice.h"
#include "ShotList.h"
#include "ShotSpawner.h"
#include "TextSprite.h"
#include "Texture.h"
#include "TextureRegion.h"

// A run can end in any scene, so the helpers meet globals that were never filled, and title
// objects that SceneTitleUnload has already passed to DeleteObject.
int GameShutdown() {
    // Still present only when the run ended at the title.
    DeleteObject(titleSprite);
    DeleteObject(titleRegion);
    DeleteObject(titleTexture);

    DeleteArray(menuSprites, menuLineCount);
    DeleteArray(menuFonts, menuLineCount);

    DeleteObject(plateSprite);
    // The count must match the array: SceneBattleStart indexes the regions with playerIndex, 0 or
    // 1.
    DeleteArray(plateRegions, 2);
    DeleteArray(plateTextures, 2);

    DeleteObject(battleManager);
    // SceneBattleStart may have swapped the two entries, which makes no difference here because
    // both go.
    DeleteArray(fighters, 2);
    // A spawner frees only its table of region pointers, so the shot regions need their own
    // deletes further down.
    DeleteObject(charBSpawner);
    DeleteObject(charASpawner);
    // Deletes the shots still in flight with their billboards, which were built on the shot
    // regions and therefore go before them.
    DeleteObject(shotList);

    DeleteArray(charBShotRegions, 2);
    DeleteArray(charBShotTextures, 2);
    DeleteArray(charAShotRegions, 2);
    DeleteArray(charAShotTextures, 2);

    const int stages = static_cast<int>(stageCount);
    // The reverse of LoadStage's order: models were built on tables, tables on meshes, meshes on
    // segments. stageCount, 1 or 2 once a stage is loaded, is the length of all four arrays.
    DeleteArray(stageModels, stages);
    DeleteArray(stageTables, stages);
    DeleteArray(stageMeshes, stages);
    DeleteArray(stageSegments, stages);

    DeleteObject(charBModel);
    DeleteObject(charAModel);
    DeleteObject(charBMotionTable);
    DeleteObject(charAMotionTable);
    DeleteArray(charBMeshes, 4);
    DeleteArray(charAMeshes, 4);
    DeleteArray(charBSegments, 4);
    DeleteArray(charASegments, 4);
    DeleteArray(charBContainerLists, 4);
    DeleteArray(charAContainerLists, 4);
    DeleteArray(charBTextureLists, 4);
    DeleteArray(charATextureLists, 4);
    DeleteArray(charBTextures, 3);
    DeleteArray(charATextures, 3);

    DeleteObject(drawQueue);
    if (keyboard) keyboard->Release();
    DeleteObject(keyboard);
    if (inputSystem) inputSystem->Release();
    DeleteObject(inputSystem);
    DeleteObject(camera);
    if (renderDevice) renderDevice->Release();
    DeleteObject(renderDevice);
    return 0;
}
