// Cost of the audio work: mixing a device buffer on the audio thread, and the main thread's
// once-a-frame pass over the sources.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

// Builds one second of a repeating pattern in memory. As 37 and 200 share no factor, 200
// consecutive samples take 200 different values from -0.5 to 0.495; sample 6 is 222 % 200 = 22,
// giving -0.39. For stereo the index runs across both channels.
std::shared_ptr<engine::AudioClip> Tone(int channels) {
    std::vector<float> samples(static_cast<size_t>(engine::AudioClip::kOutputRate) * channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>((i * 37) % 200) / 200.f - 0.5f;
    return engine::AudioClip::Create("tone", std::move(samples), channels, engine::AudioClip::kOutputRate);
}

/// One 512-frame device buffer (about 11 ms at 48 kHz) with N voices sounding.
void BM_MixBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    auto mono = Tone(1), stereo = Tone(2);
    engine::AudioMixSnapshot snapshot;
    for (int i = 0; i < voices; ++i) {
        engine::AudioVoiceState v;
        v.id = static_cast<std::uint64_t>(i + 1);
        v.generation = 1;
        // Every fourth voice is stereo and every third is pitched, so 8 voices hold two stereo (0
        // and 4) and three pitched (0, 3 and 6). A single voice is both at once.
        v.clip = i % 4 == 0 ? stereo : mono;
        v.gainLeft = 0.5f;
        v.gainRight = 0.4f;
        v.pitch = i % 3 == 0 ? 1.1f : 1.f;
        // Looping keeps the one-second clips sounding however many buffers are rendered.
        v.loop = true;
        snapshot.voices.push_back(v);
    }
    engine::AudioRenderer renderer;
    // Applied once outside the timed loop, so the figure covers Render alone.
    renderer.Apply(snapshot);
    std::vector<float> out(2 * 512);
    for (auto _ : state) {
        renderer.Render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are voice-frames: 8 voices count as 4096 per buffer.
    state.SetItemsProcessed(state.iterations() * 512 * voices);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32)->Arg(128);

/// The EndOfFrame pass: advance, gains (groups, 3-D roll-off), publish, for N playing sources.
void BM_AudioFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Scene scene;
    engine::Scene::SetActive(&scene);
    auto& system = engine::AudioSystem::Get();
    system.SetBackend(std::make_unique<engine::NullAudioBackend>());
    engine::GameObject::Create("camera")->AddComponent<engine::AudioListener>();
    auto clip = Tone(1);
    for (int i = 0; i < count; ++i) {
        auto* go = engine::GameObject::Create("source");
        // Rows of 20 along x: source 45 sits at (5, 0, 2).
        go->transform()->SetPosition({static_cast<float>(i % 20), 0.f, static_cast<float>(i / 20)});
        auto* s = go->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        s->loop = true;
        // Odd sources are fully 3-D and even ones 2-D, so each run mixes both kinds equally.
        s->spatialBlend = i % 2 ? 1.f : 0.f;
        s->SetOutputGroup(i % 2 ? "Sfx" : "BgMusic");
        s->Play();
    }
    for (auto _ : state) system.Update(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * count);
    // The scene is a local, so it is emptied while still active and then unset; otherwise the
    // active pointer would outlive it.
    scene.Clear();
    engine::Scene::SetActive(nullptr);
}
BENCHMARK(BM_AudioFrame)->Arg(16)->Arg(64)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
