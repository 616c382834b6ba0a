// The game's key test: every key is up while the game has no keyboard.
#pragma once

#include <cstdint>

#include "GameGlobals.h"
#include "Keyboard.h"

inline bool IsGameKeyDown(uint8_t key) { return keyboard && keyboard->IsKeyDown(key); }
