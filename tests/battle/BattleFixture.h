// A battle manager over one fighter, with the fighter's bits read and written as lists.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "BattleManager.h"
#include "DrawQueue.h"
#include "Fighter.h"
#include "ShotList.h"

// Both ends are included and the result ascends, so a list compared with it must be in ascending
// order too.
inline std::vector<uint32_t> SetBits(const BitSet& bits, uint32_t from, uint32_t to) {
    std::vector<uint32_t> set;
    for (uint32_t bit = from; bit <= to; ++bit) {
        if (bits.IsSet(bit)) {
            set.push_back(bit);
        }
    }
    return set;
}

// Has no gtest base, so that a test class can join it with either Test or TestWithParam.
class BattleFixture {
protected:
    BattleFixture() {
        list.Init(64);
        fighter.Init(&list, nullptr);
        manager.Init(1, &queue, &list);
        // Must follow manager.Init, because a manager without slots ignores SetFighter.
        manager.SetFighter(0, &fighter);
    }

    void SetCommands(std::initializer_list<uint32_t> bits) {
        for (uint32_t bit : bits) {
            fighter.commands->Set(bit);
        }
    }
    void SetActions(std::initializer_list<uint32_t> bits) {
        for (uint32_t bit : bits) {
            fighter.state.Set(bit);
        }
    }
    std::vector<uint32_t> Commands() const { return SetBits(*fighter.commands, 0, 15); }
    std::vector<uint32_t> Actions() const { return SetBits(fighter.state, 0, 17); }
    // The movement states lie above bit 17 and survive this.
    void ClearActions() {
        for (uint32_t bit = 0; bit <= 17; ++bit) {
            fighter.state.Clear(bit);
        }
    }

    // Members are destroyed in reverse order, so the manager goes before the queue, list and
    // fighter it points to.
    DrawQueue queue{16};
    ShotList list;
    Fighter fighter;
    BattleManager manager;
};
