// A shot: flies straight along its heading and is marked dead when 600 steps old.
#pragma once

#include <cstdint>

#include "ShotBase.h"

class BoardObject;

// The dead bit of a shot's state bits.
constexpr uint32_t ShotDead = 0;

class Shot final : public ShotBase {
public:
    static constexpr uint32_t kLifetime = 600;

    Shot();

    // Takes the billboard (owned from then on) and the kinematics: 0; -1 for a null billboard (unchanged).
    int Init(BoardObject* billboard, float px, float py, float pz, float shotSpeed, float heading);
    // One step forward, age + 1; at kLifetime only sets ShotDead. Returns 0.
    int Update() override;
};
