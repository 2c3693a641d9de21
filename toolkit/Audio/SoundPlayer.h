#pragma once
// A rate limiter for one clip: lets a sound through only when more than delayTime real seconds
// have passed since the last one it let through. The audio manager keeps one per clip.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace OrvikExtension::Audio {

class AudioManager;

class SoundPlayer {
public:
    /// Unscaled seconds (real time) of the last sound let through. Default 0.
    double lastTimePlaySound = 0.0;
    /// Smallest gap, real seconds, between two sounds let through.
    float delayTime = 0.f;

    explicit SoundPlayer(float delay) : delayTime(delay) {}

    /// Plays `clip` as an effect through `manager` when the gap has passed; returns whether it
    /// did. The first sound always passes, however early in the run it comes.
    bool PlaySound(const std::shared_ptr<engine::AudioClip>& clip, AudioManager& manager);

private:
    bool hasPlayed_ = false;
};

}  // namespace OrvikExtension::Audio
