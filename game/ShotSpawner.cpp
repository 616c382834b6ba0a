/*
 * Fires a character's two shot patterns into a shot list. A spawner is first given its device,
 * camera and number of regions by Init, then its regions by SetRegion; each firing call then makes
 * a new billboard and shot per heading and hands both to the list, which owns them from then on.
 * When the list is full, the surplus shots are destroyed at once, so a pattern can come out
 * incomplete.
 */
#include "ShotSpawner.h"

#include <new>

#include "BoardObject.h"
#include "Shot.h"
#include "ShotList.h"

namespace {

constexpr float kPivot = 0.5f;
constexpr int kSpreadShots = 3;
constexpr float kSpreadSpeed = 0.5f;
constexpr float kSpreadTurn = 15.0f;
constexpr uint32_t kSpreadRegion = 0;
constexpr float kFanSpeed = 0.15f;
// Ten steps of 18 from -90 end at -90 + 9 * 18 = 72, so the fan is not symmetric about the firing
// angle.
constexpr float kFanFirst = -90.0f;
constexpr float kFanStep = 18.0f;
constexpr int kFanShots = 10;
constexpr uint32_t kFanRegion = 1;

// A new shot on the billboard, handed to the list; without memory the billboard is freed.
void AddShot(ShotList& list, BoardObject* board, float x, float y, float z, float speed, float heading) {
    Shot* shot = new (std::nothrow) Shot;
    if (!shot) {
        // No shot exists to own the billboard, so it has to be freed here.
        delete board;
        return;
    }
    shot->Init(board, x, y, z, speed, heading);
    list.Add(shot);
}

}  // namespace

// Frees the table only; the regions belong to whoever set them.
ShotSpawner::~ShotSpawner() { delete[] regions; }

int ShotSpawner::Init(uint32_t count, IDirect3DDevice9* d3dDevice, Camera* shotCamera) {
    if (count == 0) {
        return -1;
    }
    delete[] regions;
    regions = new (std::nothrow) TextureRegion*[count]();
    if (!regions) {
        // Keeps Region from indexing the table that was just freed.
        regionCount = 0;
        return -2;
    }
    regionCount = count;
    device = d3dDevice;
    camera = shotCamera;
    return 0;
}

void ShotSpawner::SetRegion(uint32_t i, TextureRegion* region) {
    if (i < regionCount && region) {
        regions[i] = region;
    }
}

TextureRegion* ShotSpawner::Region(uint32_t i) const { return i < regionCount ? regions[i] : nullptr; }

int ShotSpawner::FireSpread(ShotList* list, float x, float y, float z, float angle) {
    if (!list) {
        return -1;
    }
    // The billboards are made first, then the shots.
    const float headings[kSpreadShots] = {angle, angle + kSpreadTurn, angle - kSpreadTurn};
    BoardObject* boards[kSpreadShots];
    for (BoardObject*& board : boards) {
        board = new (std::nothrow) BoardObject(device, camera, Region(kSpreadRegion), kPivot, kPivot);
    }
    for (int i = 0; i < kSpreadShots; ++i) {
        AddShot(*list, boards[i], x, y, z, kSpreadSpeed, headings[i]);
    }
    return 0;
}

int ShotSpawner::FireFan(ShotList* list, float x, float y, float z, float angle) {
    if (!list) {
        return -1;
    }
    for (int k = 0; k < kFanShots; ++k) {
        BoardObject* board = new (std::nothrow) BoardObject(device, camera, Region(kFanRegion), kPivot, kPivot);
        // For angle 30 the headings run from -60 to 102.
        AddShot(*list, board, x, y, z, kFanSpeed, angle + kFanFirst + kFanStep * k);
    }
    return 0;
}
