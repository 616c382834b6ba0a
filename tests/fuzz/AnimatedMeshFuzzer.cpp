// Any bytes as a .x model of the game, loaded by AnimatedMesh through the game's hierarchy
// allocator both ways the game loads its models: the containers loading the textures they
// name (the stages), and the textures shared through a container list of one entry with
// three textures (the characters). Each is drawn with the bones following the animation,
// played on and released.
#include <cstddef>
#include <cstdint>

#include <d3dx9.h>

#include "AnimatedMesh.h"
#include "FuzzDevice.h"
#include "PtrArray.h"
#include "TempFile.h"
#include "Texture.h"

namespace {

void LoadAndPlay(const std::string& path, PtrArray* containerList) {
    AnimatedMesh mesh(FuzzDevice());
    if (mesh.Load(path, containerList, nullptr) != 0) return;
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 1.0f, 2.0f, 3.0f);
    mesh.Draw(&world, 1);
    mesh.Restart(0.25);
    mesh.Draw(&world, 1);
    mesh.AdvanceTime(1000.0);
    mesh.Draw(&world, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TempFile file("input.x", data, size);
    LoadAndPlay(file.Path(), nullptr);

    Texture textures[3];
    PtrArray textureList;
    textureList.Resize(3);
    for (uint32_t i = 0; i < 3; ++i) textureList.Set(i, &textures[i]);
    PtrArray containerList;
    containerList.Resize(1);
    containerList.Set(0, &textureList);
    LoadAndPlay(file.Path(), &containerList);
    return 0;
}
