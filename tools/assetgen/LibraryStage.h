// The indoor library stage: a closed hall of bookshelves, written in binary form.
#pragma once
#include <string>

#include "XScene.h"

// The hall's floor lies at y = 10 (the game places the model at y = -10).
XScene LibraryScene();
bool WriteLibraryStage(const std::string& materialRoot);
