#pragma once
// Where the mix goes. The main thread publishes a snapshot of every sounding voice once per
// frame; a device backend plays it, the null backend keeps it for inspection. Play positions,
// isPlaying and one-shot completion are the main thread's business and do not depend on the
// backend, so headless runs behave exactly like windowed ones.
#include "engine/audio/AudioMixSnapshot.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    /// True when a real sound device plays the mix.
    virtual bool isDevice() const { return false; }
    /// Main thread, once per frame: the voices to play from now on. The backend takes them and
    /// leaves an older snapshot in `snapshot`, emptied on the main thread (so clips are freed
    /// there), whose storage the next frame fills again.
    virtual void Publish(AudioMixSnapshot& snapshot) = 0;
};

}  // namespace engine
