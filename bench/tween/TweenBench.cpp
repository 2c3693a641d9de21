// Cost of the tween manager: stepping 10,000 live tweens per frame (target: under 0.5 ms on
// one core; decorations out of view far less), and making and ending tweens in a loop without memory growth
// (heap allocations are counted by replacing the global allocator; resident memory is read from /proc).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/ViewCull.h"
#include "engine/tween/DelayedCall.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTweens.h"

namespace {
std::atomic<long long> gAllocations{0};
}

// The replacement pairs malloc with free on purpose; GCC cannot see that through the
// inlined replaceable operators and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace engine;
using namespace engine::tween;

constexpr int kTweenCount = 10000;
constexpr float kFrame = 1.f / 60.f;

/// Resident memory of this process in KiB.
long ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

void Frame() {
    Tweens::Update(UpdateType::Normal, kFrame, kFrame);
}

/// One untimed frame (first-step set-up), then the timed frames, counting their allocations.
void TimeFrames(benchmark::State& state) {
    Frame();
    const long long before = gAllocations.load();
    for (auto _ : state) Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}

// Args: how many tweens (10,000 is the target case; 1,000 fits the pool in the cache), and
// whether they use every ease in turn (1) or the default ease (0).
void BM_StepFloatTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const bool mixedEases = state.range(1) != 0;
    Tweens::Reset();
    std::vector<float> values(static_cast<size_t>(count), 0.f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.5f + 0.001f * static_cast<float>(i % 500))
            .SetEase(mixedEases ? static_cast<Ease>(1 + i % 31) : Ease::Unset)
            .SetLoops(-1, LoopType::Yoyo);
    }
    TimeFrames(state);
    benchmark::DoNotOptimize(values.data());
    Tweens::Reset();
}
BENCHMARK(BM_StepFloatTweens)
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_Step10kTransformMoves(benchmark::State& state) {
    Tweens::Reset();
    Scene scene;
    Scene::SetActive(&scene);
    for (int i = 0; i < kTweenCount; ++i) {
        Transform* t = GameObject::Create("mover")->transform();
        Move(t, Vec3(static_cast<float>(i % 100), 1.f, static_cast<float>(i / 100)), 1.f + 0.01f * (i % 50))
            .SetLoops(-1, LoopType::Yoyo);
    }
    TimeFrames(state);
    Tweens::Reset();
    scene.Clear();
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_Step10kTransformMoves)->Unit(benchmark::kMicrosecond);

// Decorative spins that skip their writes out of the camera's view, as the levels' coins and
// props do. Arg: percent of them in view (the rest stand behind the camera).
void BM_Step10kDecorations(benchmark::State& state) {
    const auto inView = static_cast<int>(state.range(0));
    Tweens::Reset();
    Scene scene;
    Scene::SetActive(&scene);
    ViewCull::SetSource([](ViewCull::View& view) {
        view.eye = Vec3(0.f);
        view.forward = {0, 0, 1};
        view.halfAngle = 40.f;
        view.range = 500.f;
        return true;
    });
    for (int i = 0; i < kTweenCount; ++i) {
        Transform* t = GameObject::Create("coin")->transform();
        const float side = i % 100 < inView ? 1.f : -1.f;
        t->SetPosition({static_cast<float>(i % 10), 0.f, side * (20.f + static_cast<float>(i / 100))});
        LocalRotateBy(t, {0, 360, 0}, 1.f + 0.01f * static_cast<float>(i % 50))
            .SetEase(Ease::Linear)
            .SetLoops(-1)
            .SetCullOutOfView(t, 1.f);
    }
    TimeFrames(state);
    Tweens::Reset();
    ViewCull::SetSource({});
    scene.Clear();
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_Step10kDecorations)->Arg(0)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Step10kPathsAndSequences(benchmark::State& state) {
    Tweens::Reset();
    std::vector<Vec3> positions(kTweenCount, Vec3(0.f));
    std::vector<float> values(kTweenCount, 0.f);
    const std::vector<Vec3> route = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 1, 1}, {0, 0, 0}};
    int waypoints = 0;
    for (int i = 0; i < kTweenCount / 2; ++i) {
        Vec3* p = &positions[static_cast<size_t>(i)];
        Path([p] { return *p; }, [p](Vec3 v) { *p = v; }, route, 2.f)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo)
            .OnWaypointChange([&waypoints](int) { ++waypoints; });
        float* v = &values[static_cast<size_t>(i)];
        NewSequence()
            .Append(To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.5f))
            .AppendInterval(0.1f)
            .Append(To([v] { return *v; }, [v](float x) { *v = x; }, 0.f, 0.5f))
            .SetLoops(-1);
    }
    TimeFrames(state);
    benchmark::DoNotOptimize(waypoints);
    Tweens::Reset();
}
BENCHMARK(BM_Step10kPathsAndSequences)->Unit(benchmark::kMicrosecond);

// One frame's worth of churn: 1,000 tweens made (moves with callbacks, delayed calls, small
// sequences), stepped once, then killed; the next update frees their slots for reuse.
void BM_CreateAndKill(benchmark::State& state) {
    Tweens::Reset();
    Scene scene;
    Scene::SetActive(&scene);
    Transform* t = GameObject::Create("target")->transform();
    int completions = 0;
    std::vector<Tween> made(1000);
    auto churn = [&] {
        for (int i = 0; i < 1000; ++i) {
            switch (i % 3) {
                case 0:
                    made[static_cast<size_t>(i)] =
                        Move(t, Vec3(1, 2, 3), 0.5f).SetId("churn").OnComplete([&completions] {
                            ++completions;
                        });
                    break;
                case 1:
                    made[static_cast<size_t>(i)] = DelayedCall(
                        0.3f, [&completions] { ++completions; }, true);
                    break;
                default:
                    made[static_cast<size_t>(i)] =
                        NewSequence().Append(Scale(t, 2.f, 0.2f)).AppendInterval(0.1f).SetLoops(2);
                    break;
            }
        }
        Frame();
        for (Tween& tw : made) tw.Kill();
        Frame();
    };
    for (int warm = 0; warm < 3; ++warm) churn();
    const long long allocsBefore = gAllocations.load();
    const long rssBefore = ResidentKiB();
    for (auto _ : state) churn();
    const long rssAfter = ResidentKiB();
    state.counters["allocs_per_tween"] = static_cast<double>(gAllocations.load() - allocsBefore) /
                                         (1000.0 * static_cast<double>(state.iterations()));
    state.counters["rss_growth_KiB"] = static_cast<double>(rssAfter - rssBefore);
    state.counters["rss_KiB"] = static_cast<double>(rssAfter);
    state.counters["pool_slots"] = static_cast<double>(Tweens::PoolCapacity());
    state.SetItemsProcessed(state.iterations() * 1000);
    benchmark::DoNotOptimize(completions);
    Tweens::Reset();
    scene.Clear();
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_CreateAndKill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
