// The summer stage's far ring: two mountain ranges whose ridge lines are shared by the ring's
// mesh (its upper edge is the silhouette against the sky) and by its painted texture.
#pragma once
#include <cstdint>

#include "Color.h"
#include "Math3d.h"

struct MountainRange {
    float radius;       // of the ring, from the stage's centre
    float foot;         // height of the lower edge, hidden behind the meadow
    float low, high;    // lowest and highest height of the ridge
    float v0, v1;       // rows of the mountain texture, v0 at the foot and v1 at the ridge
    Color slope, haze;  // the colour of its slopes in full light, and of the mist over them
    uint32_t seed;
};

// The lower, wooded range in front and the taller, hazier range behind it.
extern const MountainRange kMountainRanges[2];

// The ridge's height at s, from 0 to 1 around the ring (wrapping), looking from the centre.
float RidgeHeight(const MountainRange& range, float s);
// Horizontal direction from the centre to the ring at s; s = 0 is +z, s = 0.25 is +x.
Vec3 RingDirection(float s);
