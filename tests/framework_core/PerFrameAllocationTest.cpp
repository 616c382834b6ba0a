// The per-frame operations allocate nothing: counted through the allocation functions.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "BitSet.h"
#include "BlendState.h"
#include "Camera.h"
#include "DrawQueue.h"
#include "LightState.h"
#include "SceneObject.h"
#include "TestDevice.h"

namespace {

int allocations = 0;

void* Allocate(std::size_t size) {
    ++allocations;
    return std::malloc(size ? size : 1);
}

}  // namespace

// Released with free by the program's operator delete. Not inlined, so that a checker that replaces
// the allocation functions (valgrind) replaces these as well.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* block = Allocate(size)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

namespace {

TEST(PerFrameAllocationTest, FrameOperationsAllocateNothing) {
    TestDevice device;
    LightState light;
    BlendState blend;
    Camera camera(nullptr);
    SceneObject objects[3];  // built first: their construction resets the caches
    for (SceneObject& object : objects) object.SetCamera(&camera);
    DrawQueue queue(8);
    BitSet bits(64);
    light.Init(device.Get());
    blend.Init(device.Get());
    for (int i = 0; i < 2; ++i) blend.Apply();
    light.Apply();
    device.ClearCalls();

    const int before = allocations;
    for (int frame = 0; frame < 3; ++frame) {
        blend.Apply();  // nothing differs: no device call either
        light.Apply();
        for (int i = 0; i < 3; ++i) {
            objects[i].ResetTransform();
            objects[i].SetPosition(static_cast<float>(i), 0, 0);
            objects[i].RotateY(10, 1);
            objects[i].UpdateCameraDistance();
            D3DXMATRIX world;
            objects[i].GetWorldMatrix(&world);
            queue.Insert(&objects[i]);
        }
        camera.LookAt(0, 5, -10, 0, 0, 0, 0, 1, 0);
        queue.DrawAll();
        bits.Set(40);
        bits.IsSet(40);
        bits.Clear(40);
    }
    EXPECT_EQ(allocations, before);
    EXPECT_TRUE(device.Calls().empty());
}

}  // namespace
