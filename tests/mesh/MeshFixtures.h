// The .x models of the mesh tests, written as text.
#pragma once

#include <string>

// R { A { A1 } B { B1 } }, each frame with a one-triangle mesh whose material power names it:
// R 1, A 2, A1 3, B 4, B1 5 (the file's order). A carries a translation (0, 2, 0).
std::string TreeModel();

// One frame "Pair" holding two one-triangle meshes, of material power 1 and 2.
std::string PairModel();

// One frame with a mesh of three faces and three materials; only material 1 names a texture
// (textureName). Material 0: diffuse (1, 0.5, 0.25, 1), power 7, specular (0.1, 0.2, 0.3),
// emissive (0.4, 0.5, 0.6). No normals in the file.
std::string MaterialsModel(const std::string& textureName);

// A quad of two triangles in the z = 0.5 plane around the origin (x, y in -0.25..0.25), every
// vertex bound with weight 1 to the frame "Bone" under "Root". The animation set moves Bone
// from (0, 0, 0) at 0 s to (1, 0, 0) at 1 s (100 ticks a second).
std::string SkinnedModel();

// SkinnedModel with vertices 0 and 1 bound to "Bone" and 2 and 3 to "Ghost", a bone that no frame
// bears, whose offset is a translation by (3, 0, 0).
std::string GhostBoneModel();

// SkinnedModel followed by a top-level frame "Plain", translated by (0, 2, 0), holding an unskinned
// one-triangle mesh of material power 9: drawn right after the skinned quad.
std::string SkinnedThenPlainModel();

// One frame with a one-triangle mesh that has normals; no animation.
std::string StaticModel();

// A frame "Chain" whose children are `frames` siblings: "First" with an unnamed child holding a
// triangle of power 1, empty unnamed frames, and "Last", translated by (0, 2, 0), with a triangle
// of power 2 and a child "Tip" with a triangle of power 3. An animation set holds Last in place.
std::string LongChainModel(int frames);
