#pragma once
// A fresh audio system on the null backend per test, and clips whose samples are easy to reason
// about (constant levels), so gains can be read straight off a rendered buffer.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {

/// A clip holding `level` in every sample, `seconds` long, at the mixer rate.
inline std::shared_ptr<AudioClip> ConstantClip(float seconds, float level = 0.5f, int channels = 1) {
    const size_t frames = static_cast<size_t>(seconds * AudioClip::kOutputRate);
    return AudioClip::Create("constant", std::vector<float>(frames * static_cast<size_t>(channels), level),
                             channels, AudioClip::kOutputRate);
}

class AudioTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto backend = std::make_unique<NullAudioBackend>();
        null = backend.get();
        AudioSystem::Get().SetBackend(std::move(backend));
        AudioSystem::Get().SetMixer(AudioMixer::CreateDefault());
        AudioListener::SetVolume(1.f);
        AudioListener::SetPause(false);
        lines = Log::OnLine().Subscribe([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) problems.emplace_back(line);
        });
    }
    void TearDown() override {
        SceneTest::TearDown();
        AudioSystem::Get().SetBackend(nullptr);
    }
    AudioSource* NewSource(const std::string& name = "speaker", Vec3 position = {0, 0, 0}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        AudioSource* s = go->AddComponent<AudioSource>();
        s->playOnAwake = false;
        return s;
    }
    /// The published voice of a source's clip (by clip), or nullptr.
    const AudioVoiceState* VoiceOf(const std::shared_ptr<AudioClip>& clip) const {
        for (const auto& v : null->lastSnapshot().voices)
            if (v.clip == clip) return &v;
        return nullptr;
    }

    NullAudioBackend* null = nullptr;
    std::vector<std::string> problems;
    Connection lines;
};

}  // namespace engine::test
