#pragma once
// Plays clips from a point in the scene, through a mixer group.
//
// Playback (all on the main thread, in real time: the time scale does not slow sounds):
//   Play()       starts `clip` from the beginning, or from the position SetTime gave while
//                stopped; on a paused source with the same clip it resumes instead; on a playing
//                source it restarts. Changing `clip` takes effect at the next Play.
//   Pause()      holds the position (one-shots too); UnPause() goes on from there.
//   Stop()       stops everything, position back to 0.
//   PlayOneShot  plays another clip once on top, with this source's settings, until it ends.
//   isPlaying()  the clip or a one-shot is sounding (false while paused).
//   time()       seconds into the clip. When a clip plays to its end without looping, the source
//                stops and time() reads the clip's length (until the next Play, Stop or SetTime),
//                so "position reached the end" and "no longer playing" both show completion.
// Positions advance at the frame loop's EndOfFrame stage by the frame's real time x pitch; a
// clip started during a frame counts from 0 at the end of that frame.
//
// Enabling the source plays the clip when playOnAwake is set; disabling (or destroying) it stops.
// spatialBlend mixes between 2-D (0: no distance fade or panning) and 3-D (1), heard from the
// active AudioListener with the roll-off below.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixSnapshot.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    /// Loudness, 0..1 (default 1).
    float volume = 1.f;
    /// Playback speed, 0..3 (1 = normal; it also shifts the pitch).
    float pitch = 1.f;
    bool loop = false;
    /// Play the clip when the source is enabled.
    bool playOnAwake = true;
    bool mute = false;
    /// 0 = 2-D (same everywhere) .. 1 = fully 3-D (fades and pans with the listener).
    float spatialBlend = 0.f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    /// World units within which a 3-D sound is at full volume (default 1).
    float minDistance = 1.f;
    /// World units where the roll-off ends (default 500).
    float maxDistance = 500.f;
    /// The group it plays through; nullptr: the mixer's Master.
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    /// Routes to the audio system's mixer group with this name or path; false (logged) if none.
    bool SetOutputGroup(std::string_view groupName);
    /// The output group's name ("" for the default), for templates.
    std::string outputGroupName() const;
    void SetOutputGroupName(const std::string& groupName);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    /// Plays `oneShot` once at volume x volumeScale, alongside whatever plays. No clip: nothing.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.f);
    bool isPlaying() const;
    bool isPaused() const { return main_.state == State::Paused; }
    float time() const;
    /// Moves the play position (clamped to the clip); while stopped, the next Play starts there.
    void SetTime(float seconds);
    /// The play position in sample frames.
    int timeSamples() const { return static_cast<int>(main_.position); }

    void OnEnable() override;
    void OnDisable() override;

    // -- Audio system side -------------------------------------------------------------
    /// Where the source is heard from (computed once per frame by the audio system).
    struct Ears {
        bool present = false;
        Vec3 position{0.f}, right{1.f, 0.f, 0.f};
        float volume = 1.f;
    };
    /// Moves play positions on by `realSeconds` (unless paused globally) and adds the voices
    /// that sound to `out`.
    void Advance(float realSeconds, bool listenerPaused, const Ears& ears, AudioMixSnapshot& out);
    /// One-shots still sounding (for tests and the debug view).
    size_t oneShotCount() const { return oneShots_.size(); }

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        std::uint64_t id = 0, generation = 0;
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // sample frames
        State state = State::Stopped;
        bool startedThisFrame = false;
        float volumeScale = 1.f;
    };
    static void Start(Voice& v, std::shared_ptr<AudioClip> c, double from);
    /// Returns false when the voice ran to its end.
    bool Step(Voice& v, double frames, bool looping);
    void Emit(const Voice& v, bool looping, const Ears& ears, AudioMixSnapshot& out) const;

    Voice main_;
    std::vector<Voice> oneShots_;
    bool seekPending_ = false;
    bool registered_ = false;
};

}  // namespace engine
