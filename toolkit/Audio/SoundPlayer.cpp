/*
 * Passes a clip on to PlaySFX only when its gap has run out on the unscaled clock.
 */
#include "toolkit/Audio/SoundPlayer.h"

#include "engine/core/Time.h"
#include "toolkit/Audio/AudioManager.h"

namespace OrvikExtension::Audio {

bool SoundPlayer::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, AudioManager& manager) {
    const double now = engine::Time::unscaledTime();
    // With a gap of 0.5 and a sound at 5.0, one at 5.5 is refused and one at 5.6 passes; a refusal
    // does not restart the gap.
    if (hasPlayed_ && !(now > lastTimePlaySound + delayTime)) return false;
    hasPlayed_ = true;
    lastTimePlaySound = now;
    manager.PlaySFX(clip);
    return true;
}

}  // namespace OrvikExtension::Audio
