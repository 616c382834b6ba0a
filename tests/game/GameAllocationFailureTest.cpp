// The whole game when memory runs out: a run from start-up through the title and both menus into
// a battle and out again, once for every place in the code that allocates, with that place's first
// allocation made to fail. The places of a route are shared out among a few tests, which CTest
// runs side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "AllocationTracker.h"
#include "GameFixture.h"
#include "ShotList.h"

namespace {

// While on, the nothrow allocations are numbered from 1, the one numbered failing yields null, and
// every block made is filed on the allocation tracker's list, from which the program's operator
// delete takes it off again: what is still listed after the shutdown has leaked. The place of each
// allocation is its caller's return address; firsts maps each place to its first allocation.
struct Allocations {
    bool on = false;
    long made = 0;
    long failing = 0;
    std::map<void*, long>* firsts = nullptr;
};
Allocations allocations;

void* Allocate(std::size_t size, void* place) {
    if (!allocations.on) return std::malloc(size ? size : 1);
    if (++allocations.made == allocations.failing) return nullptr;
    if (allocations.firsts) allocations.firsts->emplace(place, allocations.made);
    void* block = std::malloc(size ? size : 1);
    auto* record = static_cast<AllocationRecord*>(std::malloc(sizeof(AllocationRecord)));
    if (!block || !record) {
        std::free(block);
        std::free(record);
        return nullptr;
    }
    *record = {memoryTracker.head, static_cast<int32_t>(size), block, 0, {0}};
    memoryTracker.head = record;
    memoryTracker.bytes += record->size;
    ++memoryTracker.count;
    return block;
}

}  // namespace

// Released with free by the program's operator delete.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, __builtin_return_address(0));
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, __builtin_return_address(0));
}

namespace {

constexpr int kCalls = 40;  // GameFrame calls: the title, the menus, then the battle
constexpr int kShares = 8;  // tests per route

struct Route {
    const char* name;
    int stage;  // the menus' choices
    int character;
};

struct RunEnd {
    int initResult = -1;
    int calls = 0;       // GameFrame calls that returned 0
    int scene = -1;      // where the run was before the shutdown
    unsigned shots = 0;  // shots in flight then
    int leftBlocks = 0;  // blocks still listed after the shutdown
    int leftBytes = 0;
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }

// A route, and the share of its places that one test runs.
using Share = std::tuple<Route, int>;

class GameAllocationFailureTest : public GameFixture, public testing::WithParamInterface<Share> {
protected:
    // One run with allocation number failing (0: none) made to fail. A start-up without a device
    // ends the run at once, as WinMain does; the shutdown then clears what was made.
    RunEnd Run(long failing, std::map<void*, long>* firsts = nullptr) {
        ResetSceneState();
        allocations = {true, 0, failing, firsts};
        RunEnd end;
        end.initResult = GameInit();
        for (; end.initResult == 0 && end.calls < kCalls; ++end.calls) {
            const Route& route = std::get<0>(GetParam());
            held_ = RoadKeys(end.calls, route.stage, route.character);
            if (GameFrame() != 0) break;
        }
        end.scene = currentScene;
        end.shots = shotList ? shotList->used : 0;
        GameShutdown();
        allocations = {};
        end.leftBlocks = memoryTracker.count;
        end.leftBytes = memoryTracker.bytes;
        return end;
    }
};

TEST_P(GameAllocationFailureTest, NoPlaceThatAllocatesCrashesOrLeaksWhenItGetsNothing) {
    std::map<void*, long> firsts;
    const RunEnd clean = Run(0, &firsts);
    ASSERT_EQ(clean.initResult, 0);
    ASSERT_EQ(clean.calls, kCalls);
    ASSERT_EQ(clean.scene, Scene::Battle);
    ASSERT_GT(clean.shots, 0u);
    ASSERT_EQ(clean.leftBlocks, 0);

    std::vector<long> table;
    for (const auto& place : firsts) table.push_back(place.second);
    std::sort(table.begin(), table.end());
    for (size_t i = std::get<1>(GetParam()); i < table.size(); i += kShares) {
        const long failing = table[i];
        const RunEnd end = Run(failing);
        EXPECT_TRUE(end.initResult == 0 || end.initResult == 1) << "allocation " << failing;
        EXPECT_TRUE(end.initResult != 0 || end.calls == kCalls) << "allocation " << failing;
        EXPECT_EQ(end.leftBlocks, 0) << "allocation " << failing << " left " << end.leftBytes << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, GameAllocationFailureTest,
                         testing::Combine(testing::Values(Route{"LibraryAsCharacterA", 0, 0},
                                                          Route{"OutdoorAsCharacterB", 1, 1}),
                                          testing::Range(0, kShares)),
                         [](const testing::TestParamInfo<Share>& info) {
                             return std::string(std::get<0>(info.param).name) + "Share" +
                                    std::to_string(std::get<1>(info.param) + 1);
                         });

}  // namespace
