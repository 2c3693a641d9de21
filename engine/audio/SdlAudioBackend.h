#pragma once
// Plays the mix on an SDL audio device (48 kHz float stereo; SDL converts if the device wants
// something else). The device callback runs on SDL's audio thread: it picks up the newest
// snapshot under a mutex held only for a swap, then mixes with its own AudioRenderer. Snapshots
// and finished clips are freed on the main thread, never on the audio thread.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioRenderer.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    /// Opens the default device; nullptr (with one log line) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }
    bool isDevice() const override { return true; }
    void Publish(AudioMixSnapshot& snapshot) override;

    /// Stereo frames the device has asked for so far.
    std::uint64_t renderedFrames() const { return renderedFrames_.load(); }
    /// Name of SDL's audio driver in use ("pulseaudio", "alsa", "dummy").
    const std::string& driver() const { return driver_; }

private:
    SdlAudioBackend() = default;
    static void Callback(void* self, Uint8* stream, int length);
    void Fill(float* out, int frames);

    SDL_AudioDeviceID device_ = 0;
    std::string driver_;
    std::mutex mutex_;
    AudioMixSnapshot pending_;                                       // guarded by mutex_
    bool hasPending_ = false;                                        // guarded by mutex_
    std::vector<std::shared_ptr<const AudioClip>> releasedForMain_;  // guarded by mutex_
    std::vector<std::shared_ptr<const AudioClip>> releasedScratch_;  // main thread only
    AudioMixSnapshot active_;                                        // audio thread only
    AudioRenderer renderer_;                                         // audio thread only
    std::atomic<std::uint64_t> renderedFrames_{0};
};

}  // namespace engine
