// Any bytes as a .x model of the game: loaded by AnimatedMesh through the game's hierarchy
// allocator (containers loading the textures they name), drawn with the bones following the
// animation, played on and released.
#include <cstddef>
#include <cstdint>

#include <d3dx9.h>

#include "AnimatedMesh.h"
#include "FuzzDevice.h"
#include "TempFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TempFile file("input.x", data, size);
    AnimatedMesh mesh(FuzzDevice());
    if (mesh.Load(file.Path(), nullptr, nullptr) != 0) return 0;

    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 1.0f, 2.0f, 3.0f);
    mesh.Draw(&world, 1);
    mesh.Restart(0.25);
    mesh.Draw(&world, 1);
    mesh.AdvanceTime(1000.0);
    mesh.Draw(&world, 1);
    return 0;
}
