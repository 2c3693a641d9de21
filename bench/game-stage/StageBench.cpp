// The game's spine on the shipped content (main scene, null renderer, headless):
//   - WorldSwitch: one world of 5 lands replaced by the other (5 lands), from the Go to the end
//     of the load. Counters: frames (the load's own waits are 1.7 s = 102 frames at 60 Hz;
//     asynchronous land loads add a frame each) and cpu_ms_beyond_idle, the CPU time of the
//     switch minus as many idle frames (the target is at most 20 ms).
//   - MainSceneFrame: one simulated frame of the main scene in steady play, the character
//     standing on its checkpoint (counter grounded = 1).
// The store says the role was chosen, as for a returning player, so no popup pauses play
// (counter time_scale = 1).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Boot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "game/character/PlayerW.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/PrefKeysC2.h"
#include "game/stage/StageManagerW.h"

namespace {

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void Frame() {
    engine::FrameLoop::Get().RunFrame(1.0 / engine::FrameLoop::kSimulationHz);
}

/// Boots the main scene once per process, in a data directory of its own, and waits for the
/// first world.
bool BootMain() {
    static bool booted = false;
    if (booted) return true;
    engine::Log::SetConsoleEnabled(false);
    obby::AppOptions options;
    options.headless = true;
    options.scene = "main";
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("obby-bench-stage-" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(options.dataDir);
    if (!obby::Boot(options).ok) return false;
    // A returning player: the first-run role popup would pause play under the measurements.
    engine::Prefs::SetInt(PrefKeysC2::SELECT_ROLE, 1);
    engine::RenderSystem::Get().InitNull();
    engine::AudioSystem::Get().Start(false);
    for (int i = 0; i < 1200 && !(StageManagerW::Ins() && StageManagerW::Ins()->IsInitilized()); ++i) Frame();
    for (int i = 0; i < 120; ++i) Frame();
    booted = StageManagerW::Ins() && StageManagerW::Ins()->IsInitilized();
    return booted;
}

void BM_WorldSwitch(benchmark::State& state) {
    if (!BootMain()) {
        state.SkipWithError("the main scene did not boot");
        return;
    }
    ListWorldDataW* worlds = DataManagerW::Ins()->Worlds().get();
    StageManagerW* stages = StageManagerW::Ins();
    // Idle frame cost, for the part of the switch beyond its waits.
    const int idleFrames = 240;
    const double idleStart = CpuSeconds();
    for (int i = 0; i < idleFrames; ++i) Frame();
    const double idlePerFrame = (CpuSeconds() - idleStart) / idleFrames;

    int toggle = 0;
    double frames = 0, beyond = 0;
    for (auto _ : state) {
        const auto& world = worlds->Datas[static_cast<size_t>(++toggle % 2)];
        const double start = CpuSeconds();
        stages->Go(world->Datas.front()->ID);
        int n = 0;
        while (stages->IsLoading() && n < 1000) {
            Frame();
            ++n;
        }
        const double cpu = CpuSeconds() - start;
        frames += n;
        beyond += cpu - n * idlePerFrame;
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["cpu_ms_beyond_idle"] = 1000.0 * beyond / static_cast<double>(state.iterations());
    state.counters["idle_frame_us"] = 1e6 * idlePerFrame;
    // Valid only while play runs (no popup holding the time scale at 0).
    state.counters["time_scale"] = engine::Time::timeScale();
}
BENCHMARK(BM_WorldSwitch)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_MainSceneFrame(benchmark::State& state) {
    if (!BootMain()) {
        state.SkipWithError("the main scene did not boot");
        return;
    }
    for (auto _ : state) Frame();
    // The figure is the one of play: the character on its checkpoint, time running.
    PlayerW* character = GameplayManagerW::Ins() ? GameplayManagerW::Ins()->Player() : nullptr;
    state.counters["grounded"] = character && character->IsGrounded() ? 1 : 0;
    state.counters["time_scale"] = engine::Time::timeScale();
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
