// Makes a character's two shot patterns, the spread and the fan, each shot with its own billboard.
#pragma once

#include <cstdint>

#include <d3d9.h>

class Camera;
class ShotList;
class TextureRegion;

class ShotSpawner {
public:
    ShotSpawner() = default;
    virtual ~ShotSpawner();
    ShotSpawner(const ShotSpawner&) = delete;
    ShotSpawner& operator=(const ShotSpawner&) = delete;

    // count empty region slots and the device and camera the billboards use:
    // 0; -1 for 0 regions (unchanged); -2 without memory (no regions).
    int Init(uint32_t count, IDirect3DDevice9* d3dDevice, Camera* shotCamera);
    // Stores a region in slot i; ignored beyond the count or for a null region.
    void SetRegion(uint32_t i, TextureRegion* region);

    // Three shots on region 0 at angle, angle + 15 and angle - 15: 0; -1 without a list.
    virtual int FireSpread(ShotList* list, float x, float y, float z, float angle);
    // Ten shots on region 1 at angle - 90 + 18k, k = 0 to 9: 0; -1 without a list.
    virtual int FireFan(ShotList* list, float x, float y, float z, float angle);

    uint32_t regionCount = 0;
    TextureRegion** regions = nullptr;
    IDirect3DDevice9* device = nullptr;
    Camera* camera = nullptr;

private:
    // Region slot i, null beyond the count.
    TextureRegion* Region(uint32_t i) const;
};
