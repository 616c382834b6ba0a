// A fighter: an actor steered by command bits that fires through its shot spawner.
#pragma once

#include <cstdint>

#include "Actor.h"

class ShotList;
class ShotSpawner;

// Bits of Fighter::commands, set by the keys and the opponent script.
enum CommandBit : uint32_t {
    CommandUp = 0,
    CommandTurnRight = 1,
    CommandDown = 2,
    CommandTurnLeft = 3,
    CommandSpread = 4,
    CommandFan = 5,
    CommandLeft = 8,
    CommandRight = 9,
};

// Action bits of Actor::state, set from the commands and cleared by the movement step.
enum ActionBit : uint32_t {
    ActionUpRight = 0,
    ActionUpLeft = 1,
    ActionDownRight = 2,
    ActionDownLeft = 3,
    ActionUp = 4,
    ActionRight = 5,
    ActionDown = 6,
    ActionLeft = 7,
    ActionTurnRight = 8,
    ActionTurnLeft = 9,
    ActionSpread = 10,
    ActionFan = 11,
};

// Movement-animation bits of Actor::state; independent flags.
enum StateBit : uint32_t {
    StateIdle = 23,
    StateMoveStart = 24,
    StateMoveLoop = 25,
    StateMoveEnd = 26,
};

class Fighter : public Actor {
public:
    static constexpr uint32_t kCommandBits = 12;
    static constexpr uint32_t kStateBits = 30;

    Fighter();
    ~Fighter();

    // 0; -1 for a null shot list (unchanged) or when the command set cannot be made.
    // Every other member goes back to its default: the caller sets speeds, position and model after.
    int Init(ShotList* list, ShotSpawner* shotSpawner);
    void SetPosition(float px, float py, float pz);

    BitSet* commands = nullptr;
    ShotList* shotList = nullptr;
    ShotSpawner* spawner = nullptr;
    uint32_t spreadCooldown = 0;
    uint32_t fanCooldown = 0;
    float facing = 0.0f;     // yaw the model is drawn with, degrees
    float slowSpeed = 0.0f;  // distance per step while firing

private:
    // Defaults, fresh clear state bits, no command set (the caller frees an old one).
    void Reset();
};
