/*
 * Runs the battle as passes over the fighter slots that share the bits of Actor::state.
 * MapCommands turns pending commands into action bits, Animate reads those bits to pick the
 * movement motion, Move carries them out and clears them, and Submit places what is to be drawn.
 * Animate therefore has to run after MapCommands and before Move, or it finds no direction bits
 * and treats the fighter as standing. Move also hands the shared ShotList to each firing spawner,
 * and Submit walks that list for the billboards.
 */
#include "BattleManager.h"

#include <new>

#include <d3d9.h>

#include "AngleMath.h"
#include "BoardObject.h"
#include "DrawQueue.h"
#include "Fighter.h"
#include "ModelObject.h"
#include "MotionTable.h"
#include "Shot.h"
#include "ShotList.h"
#include "ShotSpawner.h"

namespace {

// Direction rows, first match wins; a single command is given twice.
struct DirectionRow {
    uint32_t first;
    uint32_t second;
    uint32_t action;
};
// Diagonals stand first: with Up and Right both set, the single Up row would match too and leave
// Right behind.
constexpr DirectionRow kDirections[] = {
    {CommandUp, CommandRight, ActionUpRight},
    {CommandUp, CommandLeft, ActionUpLeft},
    {CommandDown, CommandRight, ActionDownRight},
    {CommandDown, CommandLeft, ActionDownLeft},
    {CommandUp, CommandUp, ActionUp},
    {CommandDown, CommandDown, ActionDown},
    {CommandLeft, CommandLeft, ActionLeft},
    {CommandRight, CommandRight, ActionRight},
};

// Commands taken one to one, in this order.
struct DirectCommand {
    uint32_t command;
    uint32_t action;
};
constexpr DirectCommand kDirectCommands[] = {
    {CommandTurnRight, ActionTurnRight},
    {CommandTurnLeft, ActionTurnLeft},
    {CommandSpread, ActionSpread},
    {CommandFan, ActionFan},
    {6, 12},
    {7, 15},
    {10, 16},
    {11, 17},  // bound to nothing
};

// Motions of a fighter's motion table.
enum Motion : uint32_t { MotionIdle = 0, MotionMoveStart = 1, MotionMoveLoop = 2, MotionMoveEnd = 3 };
// Counter value at which the move start gives way to the loop, and the move end to idle.
constexpr uint32_t kHandOverCount = 9;

// The order in which Move handles the action bits.
constexpr uint32_t kMoveOrder[] = {0, 1, 2, 3, 8, 9, 4, 6, 7, 5, 10, 11, 12, 15, 16, 17};

// Direction step of action bit i: heading offset k, sign of the radius, facing offset.
struct Step {
    float k;
    float sign;
    float facing;
};
// Each facing offset points the model along its travel. ActionDownRight goes backwards along angle
// - 45, which is forwards along angle - 45 + 180 = angle + 135, its facing offset.
constexpr Step kSteps[] = {
    {45.0f, -1.0f, 45.0f},    // ActionUpRight
    {-45.0f, -1.0f, -45.0f},  // ActionUpLeft
    {-45.0f, 1.0f, 135.0f},   // ActionDownRight
    {45.0f, 1.0f, -135.0f},   // ActionDownLeft
    {0.0f, -1.0f, 0.0f},      // ActionUp
    {-90.0f, 1.0f, 90.0f},    // ActionRight
    {0.0f, 1.0f, -180.0f},    // ActionDown
    {90.0f, 1.0f, -90.0f},    // ActionLeft
};

constexpr uint32_t kSpreadCooldown = 5;
constexpr uint32_t kFanCooldown = 30;
constexpr float kShotHeight = 1.5f;
constexpr uint32_t kShotSpinPerStep = 5;  // degrees about the quad's own z axis per step of age

void Play(Fighter& fighter, uint32_t motion) {
    // A borrowed model is always the fighter's ModelObject.
    if (fighter.modelRef != 1 || !fighter.model) {
        return;
    }
    MotionTable* table = static_cast<ModelObject*>(fighter.model)->motionTable;
    if (table) {
        table->Play(motion);
    }
}

// ActionSpread makes a fighter count as standing even while it steps; ActionFan does not. The loop
// relies on the eight direction bits being consecutive, ActionUpRight 0 to ActionLeft 7.
bool IsMoving(const BitSet& state) {
    if (state.IsSet(ActionSpread)) {
        return false;
    }
    for (uint32_t bit = ActionUpRight; bit <= ActionLeft; ++bit) {
        if (state.IsSet(bit)) {
            return true;
        }
    }
    return false;
}

// While firing, the step uses slowSpeed and leaves facing alone, so a fighter can strafe without
// turning its model.
void StepDirection(Fighter& fighter, const Step& step, bool firing) {
    const float s = firing ? fighter.slowSpeed : fighter.speed;
    const float a = fighter.angle;
    const float heading = a + step.k;
    PointOnCircle(fighter.z, fighter.x, heading, step.sign * s, &fighter.z, &fighter.x);
    if (!firing) {
        fighter.facing = a + step.facing;
    }
}

using Pattern = int (ShotSpawner::*)(ShotList*, float, float, float, float);

// Counts the cooldown down, or restarts it and fires the pattern along the fighter's angle.
void Fire(Fighter& fighter, uint32_t& cooldown, uint32_t restart, Pattern pattern) {
    // The cooldown runs down only in passes whose fire bit is set. With a restart of 5, one pass
    // fires, the next five count 5 down to 0 and the one after fires again.
    if (cooldown != 0) {
        --cooldown;
        return;
    }
    cooldown = restart;
    if (!fighter.spawner || !fighter.shotList) {
        return;
    }
    (fighter.spawner->*pattern)(fighter.shotList, fighter.x, kShotHeight, fighter.z, fighter.angle);
    fighter.facing = fighter.angle;
}

void MoveFighter(Fighter& fighter) {
    BitSet& state = fighter.state;
    const bool firing = state.IsSet(ActionSpread) || state.IsSet(ActionFan);
    for (uint32_t bit : kMoveOrder) {
        if (!state.IsSet(bit)) {
            continue;
        }
        state.Clear(bit);
        switch (bit) {
        case ActionTurnRight:
            fighter.angle += fighter.turnRate;
            fighter.facing += fighter.turnRate;
            break;
        case ActionTurnLeft:
            fighter.angle -= fighter.turnRate;
            fighter.facing -= fighter.turnRate;
            break;
        case ActionSpread: Fire(fighter, fighter.spreadCooldown, kSpreadCooldown, &ShotSpawner::FireSpread); break;
        case ActionFan: Fire(fighter, fighter.fanCooldown, kFanCooldown, &ShotSpawner::FireFan); break;
        // Bits above ActionLeft, here 12, 15, 16 and 17, have no row in kSteps and are just
        // cleared.
        default:
            if (bit <= ActionLeft) {
                StepDirection(fighter, kSteps[bit], firing);
            }
            break;
        }
    }
}

// Play is called just at a change of phase, so a running motion is not restarted on each call.
// Start, loop and end are told apart by state bits; the counter measures the start and the end.
void AnimateFighter(Fighter& fighter) {
    BitSet& state = fighter.state;
    uint32_t& c = fighter.counter;
    if (!IsMoving(state)) {
        if (state.IsSet(StateMoveStart)) {
            state.Clear(StateMoveStart);
            state.Set(StateIdle);
            Play(fighter, MotionIdle);
            c = 0;
        } else if (state.IsSet(StateMoveLoop)) {
            state.Clear(StateMoveLoop);
            state.Set(StateMoveEnd);
            Play(fighter, MotionMoveEnd);
            c = 0;
        } else if (state.IsSet(StateMoveEnd)) {
            if (c < kHandOverCount) {
                ++c;
            } else {
                state.Clear(StateMoveEnd);
                state.Set(StateIdle);
                Play(fighter, MotionIdle);
                c = 0;
            }
        }
        return;
    }
    if (state.IsSet(StateMoveStart)) {
        // If the counter was 0 when the move began, the first moving call leaves 1 and the ninth
        // 9; the tenth plays the loop.
        if (c < kHandOverCount) {
            ++c;
        } else {
            state.Clear(StateMoveStart);
            state.Set(StateMoveLoop);
            Play(fighter, MotionMoveLoop);
            c = 0;
        }
    } else if (!state.IsSet(StateMoveLoop)) {
        state.Set(StateMoveStart);
        Play(fighter, MotionMoveStart);
        ++c;
    }
}

// Takes at most one direction per call, by the break. Up, Down and Right together give
// ActionUpRight and leave Down set for a later call.
void MapFighterCommands(Fighter& fighter) {
    BitSet& commands = *fighter.commands;
    for (const DirectionRow& row : kDirections) {
        if (commands.IsSet(row.first) && commands.IsSet(row.second)) {
            fighter.state.Set(row.action);
            commands.Clear(row.first);
            commands.Clear(row.second);
            break;
        }
    }
    for (const DirectCommand& direct : kDirectCommands) {
        if (commands.IsSet(direct.command)) {
            fighter.state.Set(direct.action);
            commands.Clear(direct.command);
        }
    }
}

void SubmitShot(Shot& shot, DrawQueue& queue) {
    // An owned model is always the shot's billboard.
    BoardObject& board = *static_cast<BoardObject*>(shot.model);
    board.lightState.SetLighting(0);
    board.lightState.SetLight0Enable(0);
    board.blendState.Set(1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    // The spin below is the whole angle for the shot's age, 60 degrees at a counter of 12, not an
    // increment, so it starts from a reset transform.
    board.ResetTransform();
    board.SetAllTransformFlags(1);
    board.RotateZ(static_cast<float>(shot.counter * kShotSpinPerStep), 1.0f);
    board.SetScale(1.0f);
    board.SetPosition(shot.x, shot.y, shot.z);
    board.SetBillboard(1);
    board.UpdateCameraDistance();
    queue.Insert(&board);
}

}  // namespace

// Frees the slot array alone, since the fighters are borrowed.
BattleManager::~BattleManager() { delete[] fighters; }

int BattleManager::Init(uint32_t fighterCount, DrawQueue* queue, ShotList* list) {
    if (!queue || !list) {
        return -1;
    }
    delete[] fighters;
    drawQueue = queue;
    shotList = list;
    // The trailing () makes each slot null, which the passes test for before using a fighter.
    fighters = new (std::nothrow) Fighter*[fighterCount]();
    if (!fighters) {
        count = 0;
        return -2;
    }
    count = fighterCount;
    return 0;
}

void BattleManager::SetFighter(uint32_t i, Fighter* fighter) {
    if (!fighter || !fighters || i >= count) {
        return;
    }
    fighters[i] = fighter;
    if (shotList) {
        fighter->shotList = shotList;
    }
}

int BattleManager::MapCommands() {
    for (uint32_t i = 0; i < count; ++i) {
        if (fighters[i] && fighters[i]->commands) {
            MapFighterCommands(*fighters[i]);
        }
    }
    return 0;
}

int BattleManager::Animate() {
    for (uint32_t i = 0; i < count; ++i) {
        if (fighters[i]) {
            AnimateFighter(*fighters[i]);
        }
    }
    return 0;
}

void BattleManager::Move() {
    for (uint32_t i = 0; i < count; ++i) {
        if (fighters[i]) {
            MoveFighter(*fighters[i]);
        }
    }
}

// drawQueue is used untested: until Init stores it, count is 0 and shotList is null, so neither
// loop gets that far.
void BattleManager::Submit() {
    for (uint32_t i = 0; i < count; ++i) {
        Fighter* fighter = fighters[i];
        if (!fighter || fighter->modelRef != 1 || !fighter->model) {
            continue;
        }
        SceneObject& model = *fighter->model;
        model.SetPosition(fighter->x, fighter->y, fighter->z);
        model.ResetOrientation();
        model.RotateY(fighter->facing, 1.0f);
        model.UpdateCameraDistance();
        drawQueue->Insert(&model);
    }
    if (!shotList) {
        return;
    }
    for (uint32_t i = 0; i < shotList->capacity; ++i) {
        Shot* shot = shotList->Get(i);
        // modelRef 0 marks the owned billboard that SubmitShot's cast depends on; a slot without
        // one is passed over.
        if (shot && shot->modelRef == 0 && shot->model) {
            SubmitShot(*shot, *drawQueue);
        }
    }
}
