// The worst battle the game allows: both fighters hold both fire patterns for 1200 frames
// (about a thousand live shots), run unpaced from GameInit through the menus. Frame times, each
// frame finished by an event query, with the OpenGL renderer and with the null renderer (the
// cost of the game and the platform layer alone) of our layer, or with the system's Direct3D 9
// in the Windows build; live shots, and the heap allocations of the main thread per frame (the
// driver's among them), for the library and the outdoor stage. Each run ends with a line that
// says whether it meets its goals; the last line says whether every run does.
//
//   battle_bench                    every stage and renderer, each in a process of its own
//   battle_bench library|outdoor gl|null|d3d9
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include <d3d9.h>

#include "BattleRun.h"
#include "BenchHost.h"
#include "BitSet.h"
#include "Fighter.h"
#include "GameGlobals.h"
#include "HeapCounter.h"
#include "Percentile.h"
#include "RenderDevice.h"

namespace {

constexpr int kFrames = 1200;
constexpr int kSteadyFrom = 600;  // shots live 600 frames: from here on the count stays level
constexpr int kWarmFrom = 30;     // the driver has compiled its shaders
// Goals: p99 of the steady frames, malloc calls per quiet frame on OpenGL.
constexpr double kGlGoalMilliseconds = 8.3;
constexpr double kNullGoalMilliseconds = 1.0;
constexpr double kGlGoalQuietMallocs = 100.0;
constexpr int kMisses = 3;  // exit status of a run that misses a goal
constexpr const char* kRenderers[] = {"gl", "null", "d3d9"};

struct FrameRecord {
    double milliseconds;
    long news;
    long mallocs;
    bool fired;
};

// True when the run meets its goals.
bool Report(const char* name, bool gl, const std::vector<FrameRecord>& records, uint32_t minShots, uint32_t maxShots) {
    std::vector<double> all, steady;
    long quietNews = 0, quietMallocs = 0, firingNews = 0, firingMallocs = 0, mostWarmQuietMallocs = 0;
    int quietFrames = 0, firingFrames = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const FrameRecord& r = records[i];
        all.push_back(r.milliseconds);
        if (i >= kSteadyFrom) steady.push_back(r.milliseconds);
        if (r.fired) {
            ++firingFrames;
            firingNews += r.news;
            firingMallocs += r.mallocs;
        } else {
            ++quietFrames;
            quietNews += r.news;
            quietMallocs += r.mallocs;
            if (i >= kWarmFrom) mostWarmQuietMallocs = std::max(mostWarmQuietMallocs, r.mallocs);
        }
    }
    std::printf(
        "%-13s frames %d-%d (%u-%u shots): median %6.3f ms, p99 %6.3f ms, max %6.3f ms; "
        "all %d frames: median %6.3f ms, p99 %6.3f ms\n",
        name, kSteadyFrom, kFrames - 1, minShots, maxShots, Percentile(steady, 0.5), Percentile(steady, 0.99),
        Percentile(steady, 1.0), kFrames, Percentile(all, 0.5), Percentile(all, 0.99));
    std::printf(
        "%-13s allocations per frame (new / malloc%s): %d quiet frames %.2f / %.2f (malloc at most %ld from "
        "frame %d), %d firing frames %.2f / %.2f\n",
        name, CountsMalloc() ? "" : " not counted", quietFrames, double(quietNews) / std::max(quietFrames, 1),
        double(quietMallocs) / std::max(quietFrames, 1), mostWarmQuietMallocs, kWarmFrom, firingFrames,
        double(firingNews) / std::max(firingFrames, 1), double(firingMallocs) / std::max(firingFrames, 1));
    const double p99 = Percentile(steady, 0.99);
    const double mallocsPerQuietFrame = double(quietMallocs) / std::max(quietFrames, 1);
    const double goal = gl ? kGlGoalMilliseconds : kNullGoalMilliseconds;
    bool meets = p99 <= goal;
    std::printf("%-13s p99 %.3f ms, goal at most %.1f ms", name, p99, goal);
    if (gl && CountsMalloc()) {
        meets = meets && mallocsPerQuietFrame <= kGlGoalQuietMallocs;
        std::printf("; %.1f malloc calls per quiet frame, goal at most %.0f", mallocsPerQuietFrame,
                    kGlGoalQuietMallocs);
    }
    std::printf(": %s\n", meets ? "meets" : "misses");
    return meets;
}

int RunOne(const char* stageName, const char* rendererName) {
    const bool outdoor = std::strcmp(stageName, "outdoor") == 0;
    const bool drawn = std::strcmp(rendererName, "null") != 0;  // by a renderer that draws
    UseRenderer(rendererName);

    BattleRun run;
    if (!run.Start(outdoor ? Stage::Outdoor : Stage::Library)) {
        std::fprintf(stderr, "the game did not reach the battle\n");
        return 1;
    }
    IDirect3DQuery9* frameDone = nullptr;
    if (renderDevice->GetDevice()->CreateQuery(D3DQUERYTYPE_EVENT, &frameDone) != D3D_OK) {
        std::fprintf(stderr, "no event query\n");
        return 1;
    }
    std::vector<FrameRecord> records;
    records.reserve(kFrames);
    uint32_t minShots = ~0u, maxShots = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        // The script leaves the opponent's fire keys for a while; hold them throughout.
        fighters[1]->commands->Set(CommandSpread);
        fighters[1]->commands->Set(CommandFan);
        const auto start = std::chrono::steady_clock::now();
        const HeapCalls before = HeapCallsOfThisThread();
        run.Frame({CommandSpread, CommandFan});
        frameDone->Issue(D3DISSUE_END);
        while (frameDone->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE) {
        }
        const HeapCalls after = HeapCallsOfThisThread();
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        records.push_back({elapsed.count(), after.news - before.news, after.mallocs - before.mallocs,
                           BattleRun::ShotsFiredInLastFrame() != 0});
        if (frame >= kSteadyFrom) {
            minShots = std::min(minShots, BattleRun::LiveShots());
            maxShots = std::max(maxShots, BattleRun::LiveShots());
        }
    }
    frameDone->Release();
    char name[32];
    std::snprintf(name, sizeof name, "%s %s", stageName, rendererName);
    const bool meets = Report(name, drawn, records, minShots, maxShots);
    std::fflush(stdout);
    return meets ? 0 : kMisses;
}

// Each configuration in a fresh process: the game's globals live once per process.
int RunAll() {
    PrintLoad();
    std::fflush(stdout);
    int runs = 0, failures = 0, misses = 0;
    for (const char* stage : {"library", "outdoor"}) {
        for (const char* renderer : kRenderers) {
            if (!HasRenderer(renderer)) continue;
            ++runs;
            const int status = RunChild(stage, renderer);
            if (status == kMisses)
                ++misses;
            else if (status != 0)
                ++failures;
        }
    }
    std::printf("battle: %d of %d runs miss their goals%s: %s\n", misses, runs, failures ? " (some failed)" : "",
                misses || failures ? "misses" : "meets");
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && HasRenderer(argv[2])) return RunOne(argv[1], argv[2]);
    if (argc == 1) return RunAll();
    std::fprintf(stderr, "usage: %s [library|outdoor gl|null|d3d9]\n", argv[0]);
    return 2;
}
