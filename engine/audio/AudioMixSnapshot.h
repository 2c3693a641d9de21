#pragma once
// What the main thread hands the audio device once per frame: every voice that should sound,
// with its final gains. The audio thread never touches sources, groups or the listener.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

struct AudioVoiceState {
    /// Stable while the voice lives; the renderer keeps its own play cursor per id.
    std::uint64_t id = 0;
    /// Changes when the main thread moves the play position (play, seek): the renderer jumps
    /// to `position` instead of carrying on from its own cursor.
    std::uint64_t generation = 0;
    std::shared_ptr<const AudioClip> clip;
    /// Play position in sample frames at the clip's (the mixer's) rate.
    double position = 0;
    float gainLeft = 1.f, gainRight = 1.f;
    /// Playback speed (1 = normal).
    float pitch = 1.f;
    bool loop = false;
    bool paused = false;
};

struct AudioMixSnapshot {
    std::vector<AudioVoiceState> voices;
    /// The listener is paused: nothing sounds.
    bool paused = false;
};

}  // namespace engine
