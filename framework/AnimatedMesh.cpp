/*
 * Loads an animated mesh hierarchy through D3DX, draws its frame tree and steps its animation once
 * per draw. Load first returns the object to a fresh state, then hands the allocator a slot
 * holding the working list of texture lists. Draw updates and draws the frames, then lets
 * AdvanceSegment move the controller's time within the current segment, whose counters live in the
 * caller's MotionSegments table. Release undoes a load and leaves the fields at their defaults.
 */
#include "AnimatedMesh.h"

#include <new>

#include "BlendState.h"
#include "HierarchyAllocator.h"
#include "LightState.h"
#include "MeshFrame.h"
#include "MotionSegments.h"
#include "PtrArray.h"
#include "SkinnedMeshContainer.h"

AnimatedMesh::AnimatedMesh(IDirect3DDevice9* deviceIn) {
    Reset();
    Init(deviceIn);
}

AnimatedMesh::~AnimatedMesh() { Release(); }

void AnimatedMesh::Reset() {
    device = nullptr;
    allocator = nullptr;
    rootFrame = nullptr;
    controller = nullptr;
    timeStep = 0.0;
    texturesShared = 0;
    containerListSlot = nullptr;
    segments = nullptr;
    // Building and dropping default blocks resets the process-wide light and blend caches.
    { LightState lights; }
    BlendState blends;
}

int AnimatedMesh::Init(IDirect3DDevice9* deviceIn) {
    if (!deviceIn) return -1;
    Release();
    device = deviceIn;
    allocator = new (std::nothrow) HierarchyAllocator;
    return 0;
}

// Reset comes last: it nulls the pointers without freeing them and clears texturesShared, which
// FreeContainerList still reads.
void AnimatedMesh::Release() {
    if (controller) controller->Release();
    delete allocator;
    delete rootFrame;
    FreeContainerList();
    Reset();
}

void AnimatedMesh::FreeContainerList() {
    if (!containerListSlot) return;
    if (PtrArray* list = *containerListSlot) {
        for (uint32_t i = 0; i < list->count; ++i)
            SkinnedMeshContainer::FreeTextureList(static_cast<PtrArray*>(list->Get(i)), !texturesShared);
        delete list;
    }
    delete containerListSlot;
}

int AnimatedMesh::Load(std::string path, PtrArray* containerList, MotionSegments* segs) {
    if (!device) return -1;
    // Init releases the old contents, which nulls the device field; the pointer survives because
    // it is passed by value.
    Init(device);
    if (!allocator) return -2;

    char drive[_MAX_DRIVE];
    char dir[_MAX_DIR];
    _splitpath(path.c_str(), drive, dir, nullptr, nullptr);
    const std::string directory = std::string(drive) + dir;

    containerListSlot = new (std::nothrow) PtrArray*(nullptr);
    if (!containerListSlot) return -2;
    texturesShared = containerList ? 1 : 0;
    if (containerList) {
        // Loading works on a copy of the pointer array, so the caller's own array keeps its
        // entries.
        PtrArray* copy = new (std::nothrow) PtrArray;
        if (!copy) return -2;
        *containerListSlot = copy;
        copy->Resize(containerList->count);
        for (uint32_t i = 0; i < containerList->count; ++i) copy->Set(i, containerList->Get(i));
    }

    allocator->Setup(device, containerListSlot, directory);
    allocator->ResetCounter();
    LPD3DXFRAME root = nullptr;
    const HRESULT hr =
        D3DXLoadMeshHierarchyFromXA(path.c_str(), D3DXMESH_MANAGED, device, allocator, nullptr, &root, &controller);
    // Runs before the result is tested, so that after a failed load a later Release does not free
    // the caller's lists either.
    if (containerList) ForgetCallerEntries(*containerList);
    if (FAILED(hr)) return -2;

    segments = segs;
    rootFrame = static_cast<MeshFrame*>(root);
    if (rootFrame) rootFrame->LinkFrames(rootFrame);
    return 0;
}

void AnimatedMesh::ForgetCallerEntries(const PtrArray& given) {
    // Only the lists the containers filed are the mesh's to free.
    PtrArray* list = *containerListSlot;
    // If loading replaced entry 1 of 3, entries 0 and 2 still match and become null, while entry 1
    // stays for FreeContainerList.
    for (uint32_t i = 0; i < given.count && i < list->count; ++i)
        if (list->items[i] == given.Get(i)) list->items[i] = nullptr;
}

int AnimatedMesh::Draw(const D3DXMATRIX* world, uint8_t updateBones) {
    if (!device) return -1;
    device->SetTransform(D3DTS_WORLD, world);
    if (rootFrame) {
        // The matrices take up the pose left by the previous advance; with updateBones at 0 the
        // tree is drawn with the matrices it already has.
        if (updateBones && controller) rootFrame->UpdateMatrices(world);
        rootFrame->Draw();
    }
    if (controller) AdvanceSegment();
    return 0;
}

void AnimatedMesh::AdvanceSegment() {
    if (!segments || segments->count == 0) {
        AdvanceTime(timeStep);
        return;
    }
    const uint32_t s = segments->current;
    if (GetTime() < segments->endTimes[s]) {
        SetTimeStep(segments->tick);
        AdvanceTime(timeStep);
        return;
    }
    const uint32_t repeats = segments->repeatCounts[s];
    // A repeat count of 0 loops for ever. With 2 and playCount starting at 0, the first end raises
    // it to 1 and restarts, the second raises it to 2 and returns, so the time stands still and
    // the last pose holds.
    if (repeats != 0 && ++segments->playCount >= repeats) return;
    Restart(segments->startTimes[s]);
    AdvanceTime(timeStep);
}

int AnimatedMesh::Restart(double startTime) {
    if (!controller) return -1;
    // Track and clock both go back to zero before the advance, so GetTime then reads startTime, on
    // the same scale as the segment end times.
    SetTrackPosition(0, 0.0);
    ResetTime();
    AdvanceTime(startTime);
    return 0;
}

void AnimatedMesh::AdvanceTime(double step) {
    if (controller) controller->AdvanceTime(step, nullptr);
}

int AnimatedMesh::ResetTime() { return controller ? controller->ResetTime() : -1; }

int AnimatedMesh::SetTrackPosition(uint32_t track, double position) {
    return controller ? controller->SetTrackPosition(track, position) : -1;
}

double AnimatedMesh::GetTime() { return controller ? controller->GetTime() : 0.0; }
