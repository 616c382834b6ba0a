// The four clips of a character as poses over time, in game frames of 0.008 s.
#pragma once
#include "CharacterDesign.h"
#include "Skeleton.h"

enum Clip { kClipIdle, kClipMove, kClipAttack, kClipDamage, kClipCount };

// The last frame of each clip: idle 60, move 60, attack 40, damage 99.
int ClipLength(int clip);
Pose ClipPose(const CharacterDesign& design, int clip, float frame);
