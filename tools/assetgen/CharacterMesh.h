// The skinned mesh of a character in its rest pose; triangle materials are CharacterParts.
#pragma once
#include "CharacterDesign.h"
#include "Mesh.h"

Mesh BuildCharacterMesh(const CharacterDesign& design);
