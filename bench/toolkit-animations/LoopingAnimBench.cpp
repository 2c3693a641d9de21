// Cost of decorative animations per frame: N objects each swinging, pulsing, spinning and
// bobbing (four sequences or tweens per object) stepped through whole frames.
#include <benchmark/benchmark.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "toolkit/Animations/ClockWiseAnimation.h"
#include "toolkit/Animations/ScaleAnim.h"
#include "toolkit/Animations/SpinningAnim.h"
#include "toolkit/Animations/YoYoAnimation.h"

namespace {

using namespace OrvikExtension::Animation;

void BM_AnimatedObjectsFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Scene scene;
    engine::Scene::SetActive(&scene);
    engine::Time::Reset();
    engine::tween::Tweens::Reset();
    for (int i = 0; i < count; ++i) {
        // Each animation on its own object, as designers place them (one transform each).
        engine::GameObject::Create("swing")->AddComponent<ClockWiseAnimation>();
        engine::GameObject::Create("pulse")->AddComponent<ScaleAnim>();
        engine::GameObject::Create("spin")->AddComponent<SpinningAnim>()->spinY = true;
        engine::GameObject::Create("bob")->AddComponent<YoYoAnimation>();
    }
    engine::FrameLoop::Get().RunFrame(1.0 / 60.0);
    for (auto _ : state) engine::FrameLoop::Get().RunFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count * 4);
    state.counters["tweens"] = engine::tween::Tweens::ActiveCount();
    scene.Clear();
    engine::tween::Tweens::Reset();
    engine::Scene::SetActive(nullptr);
}
BENCHMARK(BM_AnimatedObjectsFrame)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
