// Cost of the audio manager's effects in steady play: every frame a few short effects start on
// pooled players and as many end and come back, through the whole frame (routines watching the
// clips, the audio system's pass, the null backend).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "toolkit/Audio/AudioManager.h"

namespace {

using OrvikExtension::Audio::AudioManager;

std::shared_ptr<engine::AudioClip> Blip(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * engine::AudioClip::kOutputRate), 0.25f);
    return engine::AudioClip::Create("blip", std::move(samples), 1, engine::AudioClip::kOutputRate);
}

/// One frame in which N effects of a quarter second start (so about 15 N sound at once).
void BM_EffectsFrame(benchmark::State& state) {
    const int perFrame = static_cast<int>(state.range(0));
    const auto settings = std::filesystem::temp_directory_path() / "obby-bench-audio.db";
    engine::Prefs::Open(settings.string());
    engine::Scene scene;
    engine::Scene::SetActive(&scene);
    engine::Time::Reset();
    engine::AudioSystem::Get().SetBackend(std::make_unique<engine::NullAudioBackend>());
    engine::AudioSystem::Get().SetMixer(engine::AudioMixer::CreateDefault());
    AudioManager* manager = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    engine::FrameLoop::Get().RunFrame(1.0 / 60.0);
    auto clip = Blip(0.25f);
    // Warm the pool up to its steady size.
    for (int i = 0; i < 30; ++i) {
        for (int k = 0; k < perFrame; ++k) manager->PlaySFX(clip);
        engine::FrameLoop::Get().RunFrame(1.0 / 60.0);
    }
    const int players = manager->CreatedAudioItemCount();
    for (auto _ : state) {
        for (int k = 0; k < perFrame; ++k) manager->PlaySFX(clip);
        engine::FrameLoop::Get().RunFrame(1.0 / 60.0);
    }
    state.counters["players"] = manager->CreatedAudioItemCount();
    state.counters["grown"] = manager->CreatedAudioItemCount() - players;
    scene.Clear();
    engine::Scene::SetActive(nullptr);
    engine::AudioSystem::Get().SetBackend(nullptr);
    engine::Prefs::Close();
    std::filesystem::remove(settings);
}
BENCHMARK(BM_EffectsFrame)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
