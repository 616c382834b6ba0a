#pragma once

#include <cstdint>

// The game-wide objects. Every pointer is null until the game makes its object.

class RenderDevice;
class Camera;
class InputSystem;
class Keyboard;
class DrawQueue;
class Texture;
class TextureRegion;
class PtrArray;
class MotionSegments;
class AnimatedMesh;
class MotionTable;
class ModelObject;
class ShotList;
class ShotSpawner;
class Fighter;
class BattleManager;
class ImageSprite;
class TextSprite;
class Font;

// Made by GameInit.
extern RenderDevice* renderDevice;
extern Camera* camera;
extern InputSystem* inputSystem;
extern Keyboard* keyboard;
extern DrawQueue* drawQueue;

extern Texture** charATextures;         // 3
extern Texture** charBTextures;         // 3
extern PtrArray** charATextureLists;    // 4, one per clip
extern PtrArray** charBTextureLists;    // 4
extern PtrArray** charAContainerLists;  // 4
extern PtrArray** charBContainerLists;  // 4
extern MotionSegments** charASegments;  // 4
extern MotionSegments** charBSegments;  // 4
extern AnimatedMesh** charAMeshes;      // 4
extern AnimatedMesh** charBMeshes;      // 4
extern MotionTable* charAMotionTable;
extern MotionTable* charBMotionTable;
extern ModelObject* charAModel;
extern ModelObject* charBModel;
extern Texture** charAShotTextures;       // 2
extern Texture** charBShotTextures;       // 2
extern TextureRegion** charAShotRegions;  // 2
extern TextureRegion** charBShotRegions;  // 2
extern ShotList* shotList;
extern ShotSpawner* charASpawner;
extern ShotSpawner* charBSpawner;
extern Fighter** fighters;  // 2: from the battle start on, 0 is the player's
extern BattleManager* battleManager;
extern Texture** plateTextures;       // 2
extern TextureRegion** plateRegions;  // 2
extern ImageSprite* plateSprite;

// Scene numbers held by currentScene; every value above BattleStart runs the battle.
namespace Scene {
enum : int {
    TitleLoad = 0,
    Title = 1,
    TitleUnload = 2,
    StageMenuLoad = 3,
    StageMenu = 4,
    StageLoad = 5,
    CharMenuLoad = 6,
    CharMenu = 7,
    BattleStart = 8,
    Battle = 10,
};
}

// Scene state, title and menu objects.
constexpr int menuLineCount = 3;
constexpr int menuLineSize = 256;

extern int currentScene;
extern int menuCursor;
extern std::uint8_t enterLatch;
extern int playerIndex;  // 0: the player plays character A, 1: character B
extern char menuLines[menuLineCount][menuLineSize];
extern Font** menuFonts;          // 3
extern TextSprite** menuSprites;  // 3
extern Texture* titleTexture;
extern TextureRegion* titleRegion;
extern ImageSprite* titleSprite;

// Stage objects, made by the stage load; each array holds stageCount entries.
extern std::uint32_t stageCount;
extern MotionSegments** stageSegments;
extern AnimatedMesh** stageMeshes;
extern MotionTable** stageTables;
extern ModelObject** stageModels;
