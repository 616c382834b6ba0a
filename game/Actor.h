// The part that fighters and shots share: kinematics, state bits and the object that draws them.
#pragma once

#include <cstdint>

#include "BitSet.h"

class SceneObject;

class Actor {
public:
    Actor() = default;
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // Speed, turn rate, position, angle and counter to 0.
    void ClearKinematics();
    // ClearKinematics, then no model.
    void Reset();

    float speed = 0.0f;
    float turnRate = 0.0f;  // degrees per turn action
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float angle = 0.0f;    // heading in degrees; forward is (-sin, -cos) on (x, z)
    uint32_t counter = 0;  // a shot's age, a fighter's animation frame counter
    BitSet state;
    int32_t modelRef = 0;  // 1: model is borrowed; 0: model is owned
    SceneObject* model = nullptr;
};
