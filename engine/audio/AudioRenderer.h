#pragma once
// Mixes the voices of the latest snapshot into stereo float samples. Runs on the audio thread
// (or in tests): each voice keeps its own play cursor, so playback is smooth between the main
// thread's once-a-frame snapshots; a voice jumps to the snapshot's position only when its
// generation changes. Gain changes ramp across one buffer, and a voice that leaves the snapshot
// fades out over kFadeFrames, so nothing clicks.
#include <memory>
#include <vector>

#include "engine/audio/AudioMixSnapshot.h"

namespace engine {

class AudioRenderer {
public:
    /// Sample frames a removed voice takes to fade out (about 5 ms at 48 kHz).
    static constexpr int kFadeFrames = 256;

    AudioRenderer();
    /// Takes the voices to play from now on.
    void Apply(const AudioMixSnapshot& snapshot);
    /// Writes `frames` stereo frames (interleaved left, right) to `out`.
    void Render(float* out, int frames);
    /// Clips of voices that finished, handed back so the last reference is dropped off the
    /// audio thread.
    std::vector<std::shared_ptr<const AudioClip>>& released() { return released_; }
    size_t activeVoices() const { return cursors_.size(); }

private:
    struct Cursor {
        std::uint64_t id = 0, generation = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        float gainL = 0, gainR = 0, targetL = 0, targetR = 0;
        float pitch = 1;
        bool loop = false, paused = false;
        bool inSnapshot = true;  // false: fading out
        bool finished = false;
        int fadeLeft = 0;
    };
    void Mix(Cursor& c, float* out, int frames);
    std::vector<Cursor> cursors_;
    std::vector<std::shared_ptr<const AudioClip>> released_;
    bool paused_ = false;
};

}  // namespace engine
