/*
 * Moves a shot by a fixed distance per update and counts its age; it only flags its own end, and
 * the list's owner removes it.
 */
#include "Shot.h"

#include "AngleMath.h"
#include "BoardObject.h"

Shot::Shot() {
    Reset();
    state.Resize(1);
}

int Shot::Init(BoardObject* billboard, float px, float py, float pz, float shotSpeed, float heading) {
    if (!billboard) {
        return -1;
    }
    model = billboard;
    // Zero marks the billboard as owned: ShotList::Destroy deletes it only then.
    modelRef = 0;
    x = px;
    y = py;
    z = pz;
    speed = shotSpeed;
    angle = heading;
    return 0;
}

int Shot::Update() {
    // Updates 1 to 600 move the shot; the 601st only marks it.
    if (counter == kLifetime) {
        state.Set(ShotDead);
        return 0;
    }
    PointOnCircle(z, x, angle, -speed, &z, &x);
    ++counter;
    return 0;
}
