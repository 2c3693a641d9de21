#pragma once
// No sound device: keeps the last snapshot, and can mix it offline so tests can listen.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioRenderer.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    void Publish(AudioMixSnapshot& snapshot) override;

    const AudioMixSnapshot& lastSnapshot() const { return last_; }
    int publishCount() const { return publishCount_; }
    /// Mixes `frames` stereo frames of the last snapshot (continuing from earlier renders).
    std::vector<float> Render(int frames);

private:
    AudioMixSnapshot last_;
    AudioRenderer renderer_;
    int publishCount_ = 0;
};

}  // namespace engine
