// The shipped worlds in the main scene (null renderer, headless, one core):
//   - MainSceneFrameLargestWorld: one simulated frame with every land of the largest world
//     (the most objects) live and the character standing on its first checkpoint.
// The autopilot's speed against real time is a whole-run figure: `obby --headless --autopilot`
// prints the game time it played, the wall and CPU time it took and their ratio.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Boot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManagerW.h"
#include "game/stage/WorldDataW.h"

namespace {

void Frame() {
    engine::FrameLoop::Get().RunFrame(1.0 / engine::FrameLoop::kSimulationHz);
}

bool BootMain() {
    static bool booted = false;
    if (booted) return true;
    engine::Log::SetConsoleEnabled(false);
    obby::AppOptions options;
    options.headless = true;
    options.scene = "main";
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("obby-bench-worlds-" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(options.dataDir);
    std::filesystem::create_directories(options.dataDir);
    if (!obby::Boot(options).ok) return false;
    engine::RenderSystem::Get().InitNull();
    engine::AudioSystem::Get().Start(false);
    obby::StartToolkit();
    for (int i = 0; i < 1200 && !(StageManagerW::Ins() && StageManagerW::Ins()->IsInitilized()); ++i) Frame();
    booted = StageManagerW::Ins() && StageManagerW::Ins()->IsInitilized();
    return booted;
}

int CountObjects(const engine::Transform* t) {
    int n = 1;
    for (const engine::Transform* c : t->children()) n += CountObjects(c);
    return n;
}

void BM_MainSceneFrameLargestWorld(benchmark::State& state) {
    if (!BootMain()) {
        state.SkipWithError("the main scene did not boot");
        return;
    }
    ListWorldDataW* worlds = DataManagerW::Ins()->Worlds().get();
    StageManagerW* stages = StageManagerW::Ins();
    // Load each world once and keep the one with the most objects.
    size_t largest = 0;
    int most = 0;
    for (size_t w = 0; w < worlds->Datas.size(); ++w) {
        stages->Go(worlds->Datas[w]->Datas.front()->ID);
        // The load starts behind its screen a few frames after the Go: count once it has ended.
        for (int n = 0; n < 2000 && (stages->IsLoading() || n < 120); ++n) Frame();
        int objects = 0;
        for (const auto& land : stages->Stages)
            if (land) objects += CountObjects(land->transform());
        if (objects > most) most = objects, largest = w;
    }
    stages->Go(worlds->Datas[largest]->Datas.front()->ID);
    for (int n = 0; n < 2000 && (stages->IsLoading() || n < 120); ++n) Frame();
    for (auto _ : state) Frame();
    state.counters["world"] = static_cast<double>(largest + 1);
    state.counters["lands"] = static_cast<double>(stages->Stages.size());
    state.counters["land_objects"] = most;
}
BENCHMARK(BM_MainSceneFrameLargestWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
