// Steps the battle for all fighters: commands to actions, movement animation, movement and firing,
// and the draw queue of fighters and shots.
#pragma once

#include <cstdint>

class DrawQueue;
class Fighter;
class ShotList;

class BattleManager {
public:
    BattleManager() = default;
    ~BattleManager();
    BattleManager(const BattleManager&) = delete;
    BattleManager& operator=(const BattleManager&) = delete;

    // fighterCount empty fighter slots with the queue and the list: 0; -1 for a null queue or
    // list (unchanged); -2 without memory (no fighters).
    int Init(uint32_t fighterCount, DrawQueue* queue, ShotList* list);
    // Fighter i (borrowed), which from then on fires into the manager's shot list.
    void SetFighter(uint32_t i, Fighter* fighter);

    // Turns commands into action bits; a command that loses stays pending. Returns 0.
    int MapCommands();
    // Steps each fighter's movement animation and plays its motions. Returns 0.
    int Animate();
    // Steps, turns and fires by the action bits, then clears them.
    void Move();
    // Places the fighters' models and the shots' billboards and queues them.
    void Submit();

    uint32_t count = 0;
    Fighter** fighters = nullptr;
    DrawQueue* drawQueue = nullptr;
    ShotList* shotList = nullptr;
};
