// A character rendered in a pose onto a transparent picture (for the title and name plates).
#pragma once
#include "CharacterDesign.h"
#include "Image.h"
#include "Rasterizer.h"

// `camera` looks at the character standing at the origin, turned by `yaw` degrees.
Image RenderCharacter(const CharacterDesign& design, int width, int height, const RasterCamera& camera, int clip,
                      float frame, float yaw);
