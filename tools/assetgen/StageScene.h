// Turns a stage's mesh and its materials into an unskinned, unanimated .x scene.
#pragma once
#include <string>
#include <vector>

#include "Mesh.h"
#include "XScene.h"

struct StageMaterial {
    std::string texture;
    float shade;  // diffuse level: the stage is lit by white ambient light only
};

// Every normal faces up: the game's directional stage light travels along (0, 1, 1) and so
// lights nothing that faces up, which leaves the ambient light and the painted shading.
XScene StageScene(const std::string& name, Mesh mesh, const std::vector<StageMaterial>& materials);
