// The scripted opponent: five steps of held commands for fighters[1].
#pragma once

// The current step of the script, 0 to 4; it only grows.
extern int opponentStep;

// Sets this frame's commands of the opponent and moves on when the step's test holds.
void StepOpponent();
