// The polymorphic part of a shot: an actor that can be stepped.
#pragma once

#include "Actor.h"

class ShotBase : public Actor {
public:
    // One step of the shot; the base has no movement and returns -1.
    virtual int Update() { return -1; }

protected:
    // Shots are destroyed as Shot, never through this base.
    ~ShotBase() = default;
};
