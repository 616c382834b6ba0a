// One .x file loaded for drawing: its frame tree, its animation controller and the texture
// lists of its containers; plays the segments of a MotionSegments table as it draws.
#pragma once

#include <cstdint>
#include <string>

#include <d3dx9.h>

class HierarchyAllocator;
class MeshFrame;
class MotionSegments;
class PtrArray;

class AnimatedMesh {
public:
    explicit AnimatedMesh(IDirect3DDevice9* deviceIn);
    ~AnimatedMesh();
    AnimatedMesh(const AnimatedMesh&) = delete;
    AnimatedMesh& operator=(const AnimatedMesh&) = delete;

    // Releases what the mesh holds and makes a fresh allocator: 0, or -1 for a null device.
    int Init(IDirect3DDevice9* deviceIn);
    void Release();
    // containerList null: the containers load the textures their materials name; otherwise entry k
    // is the texture list of the k-th container. 0; -1 without a device; -2 when loading fails.
    int Load(std::string path, PtrArray* containerList, MotionSegments* segs);
    // Draws the tree under world and then advances the animation: 0, or -1 without a device.
    int Draw(const D3DXMATRIX* world, uint8_t updateBones);
    // Track 0 to position 0, controller time reset and advanced to startTime: 0, or -1 without controller.
    int Restart(double startTime);
    void AdvanceTime(double step);
    void SetTimeStep(double step) { timeStep = step; }
    int ResetTime();
    int SetTrackPosition(uint32_t track, double position);
    double GetTime();

    IDirect3DDevice9* device = nullptr;
    HierarchyAllocator* allocator = nullptr;
    MeshFrame* rootFrame = nullptr;
    ID3DXAnimationController* controller = nullptr;
    double timeStep = 0.0;
    uint8_t texturesShared = 0;
    PtrArray** containerListSlot = nullptr;
    MotionSegments* segments = nullptr;

private:
    // Every field to its default, freeing nothing (only for a mesh that holds nothing); resets the
    // light and blend caches.
    void Reset();
    // Advances within the current segment, restarts it at its end, or holds its last pose.
    void AdvanceSegment();
    // Drops the entries of the working list that loading left pointing at the caller's lists.
    void ForgetCallerEntries(const PtrArray& given);
    void FreeContainerList();
};
