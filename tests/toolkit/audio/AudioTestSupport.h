#pragma once
// A fresh scene, clock, settings store and audio system (null backend, the game's default
// mixer) per test, clips of known lengths, and an audio manager made as a scene would make it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "tests/toolkit/base/ToolkitTestSupport.h"
#include "toolkit/Audio/AudioManager.h"
#include "toolkit/Audio/OrvikAudioSettings.h"

namespace OrvikExtension::Audio::test {

/// A clip of `seconds` of a steady level at the mixer rate.
inline std::shared_ptr<engine::AudioClip> Clip(float seconds, const std::string& name = "clip") {
    const size_t frames = static_cast<size_t>(seconds * engine::AudioClip::kOutputRate);
    return engine::AudioClip::Create(name, std::vector<float>(frames, 0.25f), 1,
                                     engine::AudioClip::kOutputRate);
}

/// The decibels the settings ask for, worked out here on their own: 20 x log10(v + 0.000001).
inline double ExpectedDb(double volume) {
    return 20.0 * std::log10(volume + 0.000001);
}

class AudioManagerTest : public OrvikExtension::test::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        null = backend.get();
        engine::AudioSystem::Get().SetBackend(std::move(backend));
        mixer = engine::AudioMixer::CreateDefault();
        engine::AudioSystem::Get().SetMixer(mixer);
        engine::AudioListener::SetVolume(1.f);
        engine::AudioListener::SetPause(false);
        OrvikAudioSettings::defaultVolums.clear();  // a fresh install's defaults
    }
    void TearDown() override {
        ToolkitTest::TearDown();
        engine::AudioSystem::Get().SetBackend(nullptr);
    }

    /// A manager on its own object, fields set by `setup` before it is created, started.
    template <class Setup>
    AudioManager* MakeManager(Setup setup) {
        engine::GameObject* go = engine::GameObject::Create("Audio Manager");
        go->SetActive(false);
        AudioManager* m = go->AddComponent<AudioManager>();
        setup(*m);
        go->SetActive(true);
        Frames(1);  // Start
        return m;
    }
    AudioManager* MakeManager() {
        return MakeManager([](AudioManager&) {});
    }
    float Db(const char* parameter) const { return mixer->GetFloat(parameter).value_or(1000.f); }
    /// Players of the manager now sounding.
    int Sounding(AudioManager* m) const {
        int n = 0;
        for (engine::Transform* child : m->transform()->children())
            if (auto* item = child->gameObject()->GetComponent<AudioItem>(); item && item->IsPlaying()) ++n;
        return n;
    }

    engine::NullAudioBackend* null = nullptr;
    std::shared_ptr<engine::AudioMixer> mixer;
};

}  // namespace OrvikExtension::Audio::test
