// The outdoor summer stage's textures, painted by code.
#pragma once
#include <vector>

#include "Image.h"

enum SummerMaterial { kSumGrass, kSumPlaza, kSumRing, kSumMountain, kSumTree, kSumTorii, kSumMaterialCount };

extern const char* const kSummerTextureFiles[kSumMaterialCount];
extern const char* const kSkyTextureFile;

std::vector<Image> PaintSummerTextures();
// The sky dome's picture: s around the horizon, t from below the horizon (0) up to the zenith (1).
Image PaintSummerSky();
