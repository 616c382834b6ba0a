/*
 * Puts an actor at rest; state bits stay and the model is dropped undeleted.
 */
#include "Actor.h"

void Actor::ClearKinematics() {
    speed = 0.0f;
    turnRate = 0.0f;
    x = 0.0f;
    y = 0.0f;
    z = 0.0f;
    angle = 0.0f;
    counter = 0;
}

void Actor::Reset() {
    ClearKinematics();
    modelRef = 0;
    model = nullptr;
}
