// GameInit: the device and its fixed states, then every game-wide object of both characters.
#include <new>
#include <string>

#include <windows.h>
#include <mmsystem.h>
#include <d3d9.h>
#include <dinput.h>

#include "AnimatedMesh.h"
#include "AppContext.h"
#include "BattleManager.h"
#include "Camera.h"
#include "DrawQueue.h"
#include "Fighter.h"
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
#include "Texture.h"
#include "TextureRegion.h"

namespace {

constexpr int kTextureCount = 3;
constexpr int kClipCount = 4;
// BattleManager plays motions 0 to 3 by number as idle, move start, move loop and move end, so the
// first four rows of kMotions must keep that order.
constexpr int kMotionCount = 8;
constexpr int kShotImageCount = 2;
constexpr int kPlateCount = 2;
constexpr double kTick = 0.008;  // seconds of animation per drawn frame

// One segment of a clip: start and end frame and the repeat count (0 loops).
struct SegmentRow {
    double startFrame;
    double endFrame;
    uint32_t repeat;
};
struct ClipSegments {
    uint32_t count;
    // Room for three; just the first count rows are used, and the rest are zero.
    SegmentRow rows[3];
};
// Indexed by clip number, as are kTextureOrder and CharacterFiles::clips, so a new clip or a
// change of order has to be made in all of them and in kMotions.
constexpr ClipSegments kClipSegments[kClipCount] = {
    {1, {{0, 60, 0}}},                            // idle
    {3, {{0, 9, 1}, {10, 50, 0}, {51, 60, 1}}},   // move: start, loop, end
    {1, {{0, 40, 1}}},                            // attack
    {3, {{0, 10, 1}, {11, 40, 1}, {41, 99, 1}}},  // damage
};

// Texture slot that material j of each clip is drawn with.
constexpr int kTextureOrder[kClipCount][kTextureCount] = {{0, 1, 2}, {2, 0, 1}, {0, 1, 2}, {0, 1, 2}};

// Motion number -> (clip, segment of the clip).
constexpr int kMotions[kMotionCount][2] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {3, 0}, {3, 1}, {3, 2}};

// What differs between the two characters; speeds, clip segments and motion numbers are common to
// both. Array positions matter: textures are picked by slot through kTextureOrder, and shot image
// i takes its size from shotSizes[i].
struct CharacterFiles {
    const char* textures[kTextureCount];
    const char* clips[kClipCount];
    const char* shots[kShotImageCount];
    int shotSizes[kShotImageCount];
    float startZ;
    float startAngle;
};

constexpr CharacterFiles kCharAFiles = {
    {".\\material\\character\\oriha\\oriha.tga", ".\\material\\character\\oriha\\oriha_harai.tga",
     ".\\material\\character\\oriha\\oriha_face.tga"},
    {".\\material\\character\\oriha\\01_taiki.x", ".\\material\\character\\oriha\\01_move.x",
     ".\\material\\character\\oriha\\01_atk_a.x", ".\\material\\character\\oriha\\01_dmg.x"},
    {".\\material\\character\\oriha\\01_eff_01.tga", ".\\material\\character\\oriha\\01_eff_02.tga"},
    {256, 128},
    -40.0f,
    180.0f,
};

constexpr CharacterFiles kCharBFiles = {
    {".\\material\\character\\kesuna\\kesu_body.tga", ".\\material\\character\\kesuna\\kesu_face.tga",
     ".\\material\\character\\kesuna\\houki.tga"},
    {".\\material\\character\\kesuna\\02_taiki.x", ".\\material\\character\\kesuna\\02_move.x",
     ".\\material\\character\\kesuna\\02_atk_a.x", ".\\material\\character\\kesuna\\02_dmg.x"},
    {".\\material\\character\\kesuna\\02_eff_01.tga", ".\\material\\character\\kesuna\\02_eff_02.tga"},
    {128, 128},
    40.0f,
    0.0f,
};

constexpr const char* kPlateFiles[kPlateCount] = {
    ".\\material\\interface\\battle\\01_namespace.tga",
    ".\\material\\interface\\battle\\02_namespace.tga",
};

// The game-wide variables of one character.
struct Character {
    const CharacterFiles& files;
    // This and the members below refer to the pointer variables themselves, so a step that stores
    // through c.textures sets charATextures or charBTextures, where the later steps find it.
    Texture**& textures;
    PtrArray**& textureLists;
    PtrArray**& containerLists;
    MotionSegments**& segments;
    AnimatedMesh**& meshes;
    MotionTable*& motionTable;
    ModelObject*& model;
    Texture**& shotTextures;
    TextureRegion**& shotRegions;
    ShotSpawner*& spawner;
};

// A texture on the device, loaded with a full mip chain and no colour key.
Texture* LoadTexture(IDirect3DDevice9* device, const char* path) {
    Texture* texture = new (std::nothrow) Texture(device);
    if (texture) texture->Load(path, 0, 0, 0, 0, 0);
    return texture;
}

void MakeTextures(IDirect3DDevice9* device, Character& c) {
    c.textures = NewArray<Texture>(kTextureCount);
    if (!c.textures) return;
    for (int slot = 0; slot < kTextureCount; ++slot) c.textures[slot] = new (std::nothrow) Texture(device);
    for (int slot = 0; slot < kTextureCount; ++slot)
        if (c.textures[slot]) c.textures[slot]->Load(c.files.textures[slot], 0, 0, 0, 0, 0);
}

// A list of n entries, or null.
PtrArray* MakeList(uint32_t n) {
    PtrArray* list = new (std::nothrow) PtrArray();
    if (list) list->Resize(n);
    return list;
}

void MakeTextureLists(Character& c) {
    c.textureLists = NewArray<PtrArray>(kClipCount);
    if (!c.textureLists) return;
    for (int clip = 0; clip < kClipCount; ++clip) {
        PtrArray* list = MakeList(kTextureCount);
        c.textureLists[clip] = list;
        if (!list || !c.textures) continue;
        // For the move clip, row {2, 0, 1}, material 0 gets texture 2, material 1 texture 0 and
        // material 2 texture 1. The lists point to the shared textures and load none of their own.
        for (int j = 0; j < kTextureCount; ++j) list->Set(j, c.textures[kTextureOrder[clip][j]]);
    }
}

void MakeContainerLists(Character& c) {
    c.containerLists = NewArray<PtrArray>(kClipCount);
    if (!c.containerLists) return;
    for (int clip = 0; clip < kClipCount; ++clip) {
        PtrArray* list = MakeList(1);
        c.containerLists[clip] = list;
        // One level above the texture lists: entry 0 is the clip's whole texture list.
        // MakeTextureLists must have run, or the entry is not set.
        if (list && c.textureLists) list->Set(0, c.textureLists[clip]);
    }
}

void MakeSegments(Character& c) {
    c.segments = NewArray<MotionSegments>(kClipCount);
    if (!c.segments) return;
    for (int clip = 0; clip < kClipCount; ++clip) {
        MotionSegments* segments = new (std::nothrow) MotionSegments();
        c.segments[clip] = segments;
        if (!segments) continue;
        const ClipSegments& table = kClipSegments[clip];
        segments->Init(table.count, kTick);
        for (uint32_t s = 0; s < table.count; ++s)
            segments->SetSegment(s, table.rows[s].startFrame, table.rows[s].endFrame, table.rows[s].repeat);
    }
}

void MakeMeshes(IDirect3DDevice9* device, Character& c) {
    c.meshes = NewArray<AnimatedMesh>(kClipCount);
    if (!c.meshes) return;
    for (int clip = 0; clip < kClipCount; ++clip) c.meshes[clip] = new (std::nothrow) AnimatedMesh(device);
    for (int clip = 0; clip < kClipCount; ++clip) {
        if (!c.meshes[clip]) continue;
        PtrArray* containers = c.containerLists ? c.containerLists[clip] : nullptr;
        MotionSegments* segments = c.segments ? c.segments[clip] : nullptr;
        c.meshes[clip]->Load(std::string(c.files.clips[clip]), containers, segments);
    }
}

void MakeMotionTable(Character& c) {
    MotionTable* table = new (std::nothrow) MotionTable();
    c.motionTable = table;
    if (!table) return;
    table->Init(kMotionCount);
    // Several motions can share one mesh. Motion 2 is {1, 1}: clip 1, the move, and its segment 1,
    // frames 10 to 50 with repeat 0, so it loops.
    for (uint32_t motion = 0; motion < kMotionCount; ++motion) {
        AnimatedMesh* mesh = c.meshes ? c.meshes[kMotions[motion][0]] : nullptr;
        table->SetEntry(motion, mesh, kMotions[motion][1]);
    }
}

// Reads the global camera, which GameInit must have made by then. Motion 0 is started here because
// AnimateFighter plays nothing for a fighter that has not moved yet.
void MakeModel(IDirect3DDevice9* device, Character& c) {
    c.model = new (std::nothrow) ModelObject(device, camera, c.motionTable);
    if (c.model && c.model->motionTable) c.model->motionTable->Play(0);
}

void MakeShotImages(IDirect3DDevice9* device, Character& c) {
    c.shotTextures = NewArray<Texture>(kShotImageCount);
    if (c.shotTextures)
        for (int i = 0; i < kShotImageCount; ++i) c.shotTextures[i] = LoadTexture(device, c.files.shots[i]);
    c.shotRegions = NewArray<TextureRegion>(kShotImageCount);
    if (!c.shotRegions) return;
    for (int i = 0; i < kShotImageCount; ++i) {
        Texture* texture = c.shotTextures ? c.shotTextures[i] : nullptr;
        int size = c.files.shotSizes[i];
        // The region is the square from 0, 0 with the side in shotSizes: 256 and 128 for character
        // A, 128 for both images of B.
        c.shotRegions[i] = new (std::nothrow) TextureRegion(texture, 0, 0, size, size);
    }
}

void MakeSpawner(IDirect3DDevice9* device, Character& c) {
    c.spawner = new (std::nothrow) ShotSpawner();
    if (!c.spawner) return;
    c.spawner->Init(kShotImageCount, device, camera);
    for (int i = 0; i < kShotImageCount; ++i) c.spawner->SetRegion(i, c.shotRegions ? c.shotRegions[i] : nullptr);
}

Fighter* MakeFighter(const Character& c) {
    Fighter* fighter = new (std::nothrow) Fighter();
    if (!fighter) return nullptr;
    // Has to come first, as it resets speeds, position and model. With a null shot list it returns
    // before making a command set, and MapCommands then skips this fighter.
    fighter->Init(shotList, c.spawner);
    if (c.model) {
        // charAModel or charBModel keeps pointing to the same model; modelRef 1 marks it as
        // borrowed, and BattleManager animates and draws a fighter's model under no other value.
        fighter->model = c.model;
        fighter->modelRef = 1;
    }
    fighter->speed = 0.25f;
    fighter->turnRate = 0.7f;
    fighter->slowSpeed = fighter->speed * 0.5f;
    fighter->x = 0.0f;
    fighter->y = 0.0f;
    fighter->z = c.files.startZ;
    // Forward is (-sin, -cos) on (x, z): character A at z -40 with 180 degrees heads for +z, B at
    // +40 with 0 degrees for -z, so they begin face to face.
    fighter->angle = c.files.startAngle;
    // Set along with the heading, because Submit draws the model with facing; left at 0, character
    // A would be drawn with its back to B until it acted.
    fighter->facing = c.files.startAngle;
    return fighter;
}

// The device, its fixed render, texture-stage and sampler states. False when no device could be made.
bool MakeDevice() {
    renderDevice = new (std::nothrow) RenderDevice(appContext->window);
    if (!renderDevice) return false;
    renderDevice->Create();
    // Has to precede CreateDevice, which builds the device from these values. In Direct3D 9,
    // D3DFMT_UNKNOWN as the back buffer format takes the desktop's own format and is allowed in
    // windowed mode only.
    renderDevice->SetPresentParameters(appContext->width, appContext->height, D3DFMT_UNKNOWN, 1, D3DMULTISAMPLE_NONE, 0,
                                       D3DSWAPEFFECT_DISCARD, 1, TRUE, D3DFMT_D16, 0, 0, D3DPRESENT_INTERVAL_DEFAULT);
    BYTE kindUsed = 0;
    if (renderDevice->CreateDevice(2, 0, 0, &kindUsed) != 0) return false;

    // NORMALIZENORMALS keeps the lighting of scaled models right, and COLORVERTEX off makes
    // lighting take its colours from the material instead of the vertices. Blending is only
    // switched on here; SubmitShot chooses the blend factors for shots.
    static const struct {
        D3DRENDERSTATETYPE state;
        DWORD value;
    } kRenderStates[] = {
        {D3DRS_ALPHABLENDENABLE, TRUE},
        {D3DRS_ZENABLE, D3DZB_TRUE},
        {D3DRS_DITHERENABLE, TRUE},
        {D3DRS_SPECULARENABLE, FALSE},
        {D3DRS_NORMALIZENORMALS, TRUE},
        {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
        {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
        {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
        {D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE},
        {D3DRS_CULLMODE, D3DCULL_CCW},
        {D3DRS_COLORVERTEX, FALSE},
    };
    for (const auto& s : kRenderStates) renderDevice->SetRenderState(s.state, s.value);

    // Stage 0 multiplies texture by diffuse for colour and alpha alike: a texture alpha of 0.5
    // with a diffuse alpha of 0.5 gives 0.25.
    static const struct {
        D3DTEXTURESTAGESTATETYPE type;
        DWORD value;
    } kStageStates[] = {
        {D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE}, {D3DTSS_COLORARG2, D3DTA_DIFFUSE},
        {D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
    };
    for (const auto& s : kStageStates) renderDevice->SetTextureStageState(0, s.type, s.value);

    IDirect3DDevice9* device = renderDevice->GetDevice();
    for (DWORD sampler = 0; sampler < 2; ++sampler) {
        device->SetSamplerState(sampler, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(sampler, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    }
    return true;
}

}  // namespace

// Returns 1 when there is no device and 0 otherwise. Later objects that cannot be made stay null
// and the start goes on, which is why the steps above test for null. appContext must be set before
// the call.
int GameInit() {
    if (!MakeDevice()) return 1;
    IDirect3DDevice9* device = renderDevice->GetDevice();

    camera = new (std::nothrow) Camera(device);
    inputSystem = new (std::nothrow) InputSystem();
    if (inputSystem) inputSystem->Create(appContext->instance, appContext->window);
    keyboard = new (std::nothrow) Keyboard();
    // DISCL_BACKGROUND lets the keyboard be read even when the window is not in front;
    // DISCL_NONEXCLUSIVE leaves it to other programs as well.
    if (keyboard && inputSystem) keyboard->Create(inputSystem, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    drawQueue = new (std::nothrow) DrawQueue(65538);

    Character characters[2] = {
        {kCharAFiles, charATextures, charATextureLists, charAContainerLists, charASegments, charAMeshes,
         charAMotionTable, charAModel, charAShotTextures, charAShotRegions, charASpawner},
        {kCharBFiles, charBTextures, charBTextureLists, charBContainerLists, charBSegments, charBMeshes,
         charBMotionTable, charBModel, charBShotTextures, charBShotRegions, charBSpawner},
    };
    // Each step runs for both characters before the next begins, and the order follows the
    // references: texture lists need textures, container lists need texture lists, meshes need
    // container lists and segments, the motion table needs meshes, the model needs the motion
    // table.
    for (Character& c : characters) MakeTextures(device, c);
    for (Character& c : characters) MakeTextureLists(c);
    for (Character& c : characters) MakeContainerLists(c);
    for (Character& c : characters) MakeSegments(c);
    for (Character& c : characters) MakeMeshes(device, c);
    for (Character& c : characters) MakeMotionTable(c);
    for (Character& c : characters) MakeModel(device, c);
    for (Character& c : characters) MakeShotImages(device, c);

    // Made ahead of the fighters, whose Init refuses a null list.
    shotList = new (std::nothrow) ShotList();
    if (shotList) shotList->Init(2048);
    for (Character& c : characters) MakeSpawner(device, c);

    fighters = NewArray<Fighter>(2);
    if (fighters)
        for (int i = 0; i < 2; ++i) fighters[i] = MakeFighter(characters[i]);

    battleManager = new (std::nothrow) BattleManager();
    if (battleManager) {
        // SetFighter ignores its argument until Init has made the slots.
        battleManager->Init(2, drawQueue, shotList);
        for (int i = 0; i < 2; ++i)
            if (fighters && fighters[i]) battleManager->SetFighter(i, fighters[i]);
    }

    // Asks Windows for a timer resolution of one millisecond, which timeGetTime and Sleep depend
    // on.
    timeBeginPeriod(1);

    plateTextures = NewArray<Texture>(kPlateCount);
    if (plateTextures)
        for (int i = 0; i < kPlateCount; ++i) plateTextures[i] = LoadTexture(device, kPlateFiles[i]);
    plateRegions = NewArray<TextureRegion>(kPlateCount);
    // A region is made even where its texture is missing, so both slots get an object unless
    // memory runs out.
    if (plateRegions)
        for (int i = 0; i < kPlateCount; ++i)
            plateRegions[i] =
                new (std::nothrow) TextureRegion(plateTextures ? plateTextures[i] : nullptr, 0, 0, 466, 207);
    plateSprite = new (std::nothrow) ImageSprite(device, plateRegions ? plateRegions[0] : nullptr);
    if (plateSprite) plateSprite->SetPosition(0.0f, 390.0f);
    return 0;
}
