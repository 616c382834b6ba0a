// The library stage's textures, painted by code.
#pragma once
#include <vector>

#include "Image.h"

enum LibraryMaterial {
    kLibFloor,
    kLibCarpet,
    kLibShelf,
    kLibWall,
    kLibCeiling,
    kLibPillar,
    kLibWood,
    kLibLamp,
    kLibMaterialCount
};

extern const char* const kLibraryTextureFiles[kLibMaterialCount];

std::vector<Image> PaintLibraryTextures();
