#pragma once
// One sound player of the audio manager's pool: an object with an AudioSource that plays one
// clip, once or looping, through one mixer group. A player is either playing (object shown)
// or idle in the manager's queue (object hidden, under the manager's object).
//
// A one-shot (PlaySoundOnce) watches its clip every frame; when it has played to its end (the
// position within 0.01 s of the clip's length, or the source no longer sounding and not
// paused) `finished` runs once and is cleared. The manager's effects use it to come back to
// the pool. Fades change the source's volume a little every frame, on real time.
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"

namespace OrvikExtension::Audio {

class AudioManager;

class AudioItem : public engine::Component {
public:
    /// The source it plays through; the AudioSource on the same object, found at first use.
    engine::WeakRef<engine::AudioSource> source;
    /// Runs once when a one-shot clip has played to its end, then is cleared.
    std::function<void()> finished;
    /// The volume fade in progress (0: none).
    engine::RoutineId ieSmooth = 0;

    /// The source (found, or added when the object has none, at first use).
    engine::AudioSource* Source();
    /// The source exists and is playing.
    bool IsPlaying();

    /// Shows the object and plays `clip` once from the start at volume 1. No clip: nothing.
    void PlaySoundOnce(std::shared_ptr<engine::AudioClip> clip);
    /// Shows the object and plays `clip` looping from the start at volume 1. No clip: nothing.
    void PlaySoundLoop(std::shared_ptr<engine::AudioClip> clip);
    /// Plays the source's clip as it is set.
    void Play();
    void StopSound();
    /// Stops any fade; volume 0; pauses.
    void PauseImmedietely();
    /// Stops any fade; volume 1; resumes.
    void UnpauseImmedietely();
    /// Fades to silence at `speed` (fraction of the remaining difference per real second), then pauses.
    void PauseSmoothy(float speed);
    /// Resumes, then fades up to volume 1 at `speed`.
    void UnpauseSmoothy(float speed);
    /// Replaces the running fade: every frame the volume moves towards `value` by the fraction
    /// speed x real frame time (0..1) until it is within 0.01 of it; then `finish` runs.
    void SmoothVolumn(float value, float speed, std::function<void()> finish);
    /// Sets `finished`.
    void OnCompleted(std::function<void()> callback);
    /// Gives the player back to its manager's pool.
    void Recyle();
    /// Routes the source to `group` (nullptr: the mixer's Master).
    void SetMixer(std::shared_ptr<engine::AudioMixerGroup> group);
    /// Fully 3-D (spatial blend 1) with this roll-off and distances in world units.
    void Set3DSound(engine::AudioRolloffMode mode, float minDistance, float maxDistance);
    /// Back to 2-D (spatial blend 0).
    void SetNormalSound();

    /// The manager whose pool this player belongs to.
    AudioManager* manager() const { return manager_.Get(); }
    /// Idle in the manager's queue.
    bool IsInPool() const { return isInPool_; }

private:
    friend class AudioManager;
    engine::Routine IEPlayOnce(std::shared_ptr<engine::AudioClip> clip);
    engine::Routine IESmooth(float value, float speed, std::function<void()> finish);
    void StopFade();
    void StopOnceWatch();
    bool HasEnded(const engine::AudioClip& clip);

    engine::WeakRef<AudioManager> manager_;
    engine::RoutineId ieOnce_ = 0;
    bool isInPool_ = false;
};

}  // namespace OrvikExtension::Audio
