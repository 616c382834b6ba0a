// A scene object drawing the AnimatedMesh of its motion table's current motion.
#pragma once

#include <cstdint>

#include <d3d9.h>

#include "SceneObject.h"

class Camera;
class MotionTable;

class ModelObject : public SceneObject {
public:
    ModelObject(IDirect3DDevice9* device, Camera* camera, MotionTable* table);
    ~ModelObject() override;

    // No motion table, default bone update; resets the light and blend caches.
    void Reset();
    // Attaches both render-state blocks to the device and stores the table: 0, or -1 without a camera.
    int Init(IDirect3DDevice9* device, Camera* camera, MotionTable* table);
    // -1 for null (the old table stays), else 0.
    int SetMotionTable(MotionTable* table);
    // The mesh's draw result; -1 without a table or a mesh for the current motion.
    int Draw() override;

    MotionTable* motionTable = nullptr;
    uint8_t updateBones = 1;
};
