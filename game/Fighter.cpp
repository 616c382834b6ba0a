/*
 * Gives a fighter its defaults and a command set of its own, which Init replaces and the
 * destructor frees.
 */
#include "Fighter.h"

#include <new>

Fighter::Fighter() { Reset(); }

Fighter::~Fighter() { delete commands; }

void Fighter::Reset() {
    Actor::Reset();
    state.Resize(kStateBits);
    commands = nullptr;
    shotList = nullptr;
    spawner = nullptr;
    spreadCooldown = 0;
    fanCooldown = 0;
    facing = 0.0f;
    slowSpeed = 0.0f;
}

int Fighter::Init(ShotList* list, ShotSpawner* shotSpawner) {
    if (!list) {
        return -1;
    }
    // Has to come before Reset, which sets the pointer to null without freeing the old set.
    delete commands;
    Reset();
    commands = new (std::nothrow) BitSet(kCommandBits);
    if (!commands) {
        return -1;
    }
    shotList = list;
    spawner = shotSpawner;
    return 0;
}

void Fighter::SetPosition(float px, float py, float pz) {
    x = px;
    y = py;
    z = pz;
}
