/*
 * Holds the variables through which GameInit and the scenes pass objects to one another. The
 * pointers start null, and null also stands for an object that could not be made; GameFrame, for
 * one, tests keyboard before it polls. They are plain pointers, so program exit deletes nothing
 * through them.
 */
#include "GameGlobals.h"

RenderDevice* renderDevice = nullptr;
Camera* camera = nullptr;
InputSystem* inputSystem = nullptr;
Keyboard* keyboard = nullptr;
DrawQueue* drawQueue = nullptr;

Texture** charATextures = nullptr;
Texture** charBTextures = nullptr;
// Each list points to textures of the arrays above, and the container lists point to these lists
// in turn.
PtrArray** charATextureLists = nullptr;
PtrArray** charBTextureLists = nullptr;
PtrArray** charAContainerLists = nullptr;
PtrArray** charBContainerLists = nullptr;
MotionSegments** charASegments = nullptr;
MotionSegments** charBSegments = nullptr;
AnimatedMesh** charAMeshes = nullptr;
AnimatedMesh** charBMeshes = nullptr;
MotionTable* charAMotionTable = nullptr;
MotionTable* charBMotionTable = nullptr;
ModelObject* charAModel = nullptr;
ModelObject* charBModel = nullptr;
Texture** charAShotTextures = nullptr;
Texture** charBShotTextures = nullptr;
TextureRegion** charAShotRegions = nullptr;
TextureRegion** charBShotRegions = nullptr;
ShotList* shotList = nullptr;
ShotSpawner* charASpawner = nullptr;
ShotSpawner* charBSpawner = nullptr;
Fighter** fighters = nullptr;
BattleManager* battleManager = nullptr;
Texture** plateTextures = nullptr;
TextureRegion** plateRegions = nullptr;
ImageSprite* plateSprite = nullptr;

// Makes the first GameFrame call run SceneTitleLoad.
int currentScene = Scene::TitleLoad;
int menuCursor = 0;
std::uint8_t enterLatch = 0;
int playerIndex = 0;
char menuLines[menuLineCount][menuLineSize] = {};
Font** menuFonts = nullptr;
TextSprite** menuSprites = nullptr;
Texture* titleTexture = nullptr;
TextureRegion* titleRegion = nullptr;
ImageSprite* titleSprite = nullptr;

std::uint32_t stageCount = 0;
MotionSegments** stageSegments = nullptr;
AnimatedMesh** stageMeshes = nullptr;
MotionTable** stageTables = nullptr;
ModelObject** stageModels = nullptr;
