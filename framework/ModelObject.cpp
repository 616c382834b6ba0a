/*
 * Draws whichever mesh the motion table marks as current, after applying this object's blend and
 * light states. Play on the table, not this class, picks the motion; the table is borrowed.
 */
#include "ModelObject.h"

#include "AnimatedMesh.h"
#include "MotionTable.h"

ModelObject::ModelObject(IDirect3DDevice9* device, Camera* camera, MotionTable* table) {
    Reset();
    Init(device, camera, table);
}

ModelObject::~ModelObject() { Reset(); }

void ModelObject::Reset() {
    motionTable = nullptr;
    updateBones = 1;
    // Building and dropping default blocks resets the process-wide light and blend caches.
    { LightState lights; }
    BlendState blends;
}

int ModelObject::Init(IDirect3DDevice9* device, Camera* camera, MotionTable* table) {
    lightState.Init(device);
    blendState.Init(device);
    SetMotionTable(table);
    // Only the camera's result is returned: a null device or table goes unreported, and the old
    // table then stays.
    return SetCamera(camera);
}

int ModelObject::SetMotionTable(MotionTable* table) {
    if (!table) return -1;
    motionTable = table;
    return 0;
}

int ModelObject::Draw() {
    if (!motionTable || !motionTable->meshes || motionTable->current >= motionTable->count) return -1;
    AnimatedMesh* mesh = motionTable->meshes[motionTable->current];
    if (!mesh) return -1;
    // The states must be on the device before the mesh issues its draw calls.
    blendState.Apply();
    lightState.Apply();
    D3DXMATRIX world;
    GetWorldMatrix(&world);
    return mesh->Draw(&world, updateBones);
}
