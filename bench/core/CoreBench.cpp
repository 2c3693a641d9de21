// Per-frame cost of the engine core: dispatching component hooks and resuming routines.
#include <benchmark/benchmark.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

using namespace engine;

struct Counter : Component {
    int n = 0;
    void Update() { ++n; }
    void LateUpdate() { ++n; }
};
struct FixedCounter : Component {
    int n = 0;
    void FixedUpdate() { ++n; }
};
struct Updater : Component {
    int n = 0;
    void Update() { ++n; }
};
struct Idle : Component {};

// A whole simulated frame (one physics step: 1/50 s frames) of a scene holding `count` active
// components: most with Update, a quarter of those with LateUpdate too, some with FixedUpdate,
// and idle ones that must cost nothing.
void BM_FrameDispatch(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    Scene::SetActive(&scene);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* go = scene.CreateGameObject("o");
        switch (i % 8) {
            case 0: go->AddComponent<Counter>(); break;
            case 1: go->AddComponent<FixedCounter>(); break;
            case 2: go->AddComponent<Idle>(); break;
            default: go->AddComponent<Updater>(); break;
        }
    }
    FrameLoop& loop = FrameLoop::Get();
    loop.RunFrame(0.02);
    for (auto _ : state) loop.RunFrame(0.02);
    state.counters["hooks/frame"] = static_cast<double>(scene.PhaseListSize(FramePhase::Update) +
                                                        scene.PhaseListSize(FramePhase::LateUpdate) +
                                                        scene.PhaseListSize(FramePhase::FixedUpdate));
    scene.Clear();
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_FrameDispatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Looper : Component {
    Routine Loop() {
        for (;;) co_await NextFrame();
    }
};

// Routines resumed every frame: cost per frame of `count` routines waiting a frame each.
void BM_RoutineResume(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    Scene::SetActive(&scene);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Looper* l = scene.CreateGameObject("r")->AddComponent<Looper>();
        l->StartCoroutine(l->Loop());
    }
    for (auto _ : state) {
        Time::BeginFrame(1.0 / 60);
        scene.routines().Tick();
    }
    state.SetItemsProcessed(state.iterations() * count);
    scene.Clear();
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
