#include "Opponent.h"

#include <cstdint>

#include "Fighter.h"
#include "GameGlobals.h"

int opponentStep = 0;

namespace {

enum class Axis { X, Z };

// The commands held during a step and the test that ends it, written for playerIndex 0;
// for playerIndex 1 the opponent starts mirrored, so the coordinate is negated.
struct ScriptStep {
    uint32_t commands[4];
    uint32_t commandCount;
    bool last;  // the script stays here
    Axis axis;
    bool atLeast;
    float limit;
};

constexpr ScriptStep kScript[] = {
    {{CommandLeft, CommandSpread, CommandFan}, 3, false, Axis::X, true, 80.0f},
    {{CommandUp}, 1, false, Axis::Z, false, -80.0f},
    {{CommandRight}, 1, false, Axis::X, false, -80.0f},
    {{CommandDown, CommandLeft, CommandSpread, CommandFan}, 4, false, Axis::Z, true, 30.0f},
    {{CommandTurnLeft, CommandSpread, CommandFan}, 3, true, Axis::X, true, 0.0f},
};
constexpr int kStepCount = sizeof(kScript) / sizeof(kScript[0]);

bool Passes(const ScriptStep& step, const Fighter& opponent) {
    float value = step.axis == Axis::X ? opponent.x : opponent.z;
    if (playerIndex == 1) {
        value = -value;
    }
    return step.atLeast ? value >= step.limit : value <= step.limit;
}

}  // namespace

void StepOpponent() {
    if (opponentStep < 0 || opponentStep >= kStepCount || !fighters || !fighters[1]) {
        return;
    }
    Fighter& opponent = *fighters[1];
    if (!opponent.commands) {
        return;
    }
    const ScriptStep& step = kScript[opponentStep];
    for (uint32_t i = 0; i < step.commandCount; ++i) {
        opponent.commands->Set(step.commands[i]);
    }
    if (!step.last && Passes(step, opponent)) {
        ++opponentStep;
    }
}
