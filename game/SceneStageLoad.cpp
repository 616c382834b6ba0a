/*
 * Builds the models of the stage picked in the stage menu and moves on to the character menu. Each
 * kind of object is made for the whole stage before the next kind, because each is handed the one
 * before it: segments to mesh, mesh to motion table, table to model. A failed allocation leaves a
 * null in its place and loading continues, so users of the stage arrays must check for null.
 */
#include <new>
#include <string>

#include "AnimatedMesh.h"
#include "BattleScenes.h"
#include "GameArrays.h"
#include "GameGlobals.h"
#include "ModelObject.h"
#include "MotionSegments.h"
#include "MotionTable.h"
#include "RenderDevice.h"

namespace {

constexpr double kTick = 0.008;

struct Stage {
    // The number of paths in use, 1 or 2; it must not count a null path, since std::string cannot
    // be built from one.
    uint32_t meshCount;
    const char* paths[2];
};

// By the stage menu's cursor: the indoor library, the outdoor stage with its sky.
constexpr Stage kStages[] = {
    {1, {".\\material\\bg\\library\\library.x", nullptr}},
    {2, {".\\material\\bg\\sky_summer\\soramine_summer.x", ".\\material\\bg\\sky_summer\\soramine_summer_sky.x"}},
};

template <typename T>
T* Element(T** array, int i) {
    // Lets a missing array read as a null element, so one failed kind does not stop the next loop.
    return array ? array[i] : nullptr;
}

// Built kind by kind: every segment table, then every mesh, every motion table, every model.
void LoadStage(const Stage& stage) {
    IDirect3DDevice9* device = renderDevice->GetDevice();
    const int n = static_cast<int>(stage.meshCount);
    // Set before any array exists, so it can be non-zero while an array is null; StageModel in the
    // battle scene checks for that.
    stageCount = stage.meshCount;

    stageSegments = NewArray<MotionSegments>(n);
    for (int i = 0; stageSegments && i < n; ++i) {
        MotionSegments* segments = new (std::nothrow) MotionSegments;
        if (segments) {
            segments->Init(1, kTick);
            segments->SetSegment(0, 0, 0, 0);
        }
        stageSegments[i] = segments;
    }

    stageMeshes = NewArray<AnimatedMesh>(n);
    for (int i = 0; stageMeshes && i < n; ++i) {
        AnimatedMesh* mesh = new (std::nothrow) AnimatedMesh(device);
        if (mesh) {
            mesh->Load(std::string(stage.paths[i]), nullptr, Element(stageSegments, i));
        }
        stageMeshes[i] = mesh;
    }

    stageTables = NewArray<MotionTable>(n);
    for (int i = 0; stageTables && i < n; ++i) {
        MotionTable* table = new (std::nothrow) MotionTable;
        if (table) {
            table->Init(1);
            table->SetEntry(0, Element(stageMeshes, i), 0);
        }
        stageTables[i] = table;
    }

    stageModels = NewArray<ModelObject>(n);
    for (int i = 0; stageModels && i < n; ++i) {
        stageModels[i] = new (std::nothrow) ModelObject(device, camera, Element(stageTables, i));
    }
}

}  // namespace

int SceneStageLoad() {
    // The cursor indexes kStages directly, so a value outside 0 and 1 loads nothing.
    if (menuCursor == 0 || menuCursor == 1) {
        LoadStage(kStages[menuCursor]);
    }
    currentScene = Scene::CharMenuLoad;
    return 0;
}
