// Draws a character in a pose with the software renderer (title, name plates, previews).
#pragma once
#include "CharacterDesign.h"
#include "Image.h"
#include "Rasterizer.h"

// Draws the character unlit, as the game does, under `world`.
void DrawCharacter(Rasterizer& r, const CharacterDesign& design, int clip, float frame, const Mat4& world);
// The character alone on a transparent picture: `camera` looks at it standing at the origin,
// turned by `yaw` degrees.
Image RenderCharacter(const CharacterDesign& design, int width, int height, const RasterCamera& camera, int clip,
                      float frame, float yaw);
