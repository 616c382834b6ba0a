// Paints a character's three textures, indexed by CharacterPart.
#pragma once
#include <vector>

#include "CharacterDesign.h"
#include "Image.h"

std::vector<Image> PaintCharacterTextures(const CharacterDesign& design);
