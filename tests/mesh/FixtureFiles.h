// Writes the small .x models and images the mesh tests load, below the test's working folder.
#pragma once

#include <string>

// Writes text (or bytes) to the relative path, making its folders; returns the path in Windows
// form (".\\a\\b.x"), as the game names its files.
std::string WriteFixture(const std::string& relativePath, const std::string& contents);

// A 32-bit top-down TGA of the given size filled with one BGRA colour.
std::string TgaImage(int width, int height, unsigned blue, unsigned green, unsigned red, unsigned alpha);

// The identity matrix as a FrameTransformMatrix or offset body ("1.0,0.0,...;;").
extern const char* const kIdentityMatrix;
