// The outdoor summer stage: a meadow with a plaza, trees, a shrine gate and mountains, and a
// sky dome around it. The ground is written compressed binary, the sky compressed text.
#pragma once
#include <string>

#include "XScene.h"

// The plaza lies at y = 70 (the game places both models at y = -70).
XScene SummerGroundScene();
XScene SummerSkyScene();
bool WriteSummerStage(const std::string& materialRoot);
