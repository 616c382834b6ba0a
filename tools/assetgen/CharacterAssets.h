// Writes one character's textures and its four animated clips into its folder.
#pragma once
#include <string>
#include <vector>

#include "CharacterDesign.h"
#include "XScene.h"

// The texture slots that materials 0, 1, 2 of a clip are drawn with.
std::vector<int> ClipTextureSlots(int clip);
XScene BuildClipScene(const CharacterDesign& design, int clip);
bool WriteCharacter(const CharacterDesign& design, const std::string& materialRoot);
