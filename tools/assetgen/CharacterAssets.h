// Writes one character's textures and its four animated clips into its folder.
#pragma once
#include <string>

#include "CharacterDesign.h"

bool WriteCharacter(const CharacterDesign& design, const std::string& materialRoot);
