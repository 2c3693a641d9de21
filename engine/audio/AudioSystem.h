#pragma once
// The audio side of the frame: keeps the enabled sources, the mixer and the backend, and at the
// frame loop's EndOfFrame stage moves every play position on by the frame's real time, works
// out each voice's gains (source volume x mixer groups x roll-off x listener) and publishes the
// lot to the backend. It starts on the null backend; Start(true) tries the SDL device.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"

namespace engine {

class AudioSource;

class AudioSystem {
public:
    static AudioSystem& Get();

    /// With `useDevice`, opens the sound device; without it, or when no device opens (one log
    /// line), plays silently on the null backend.
    void Start(bool useDevice);
    /// Closes the device; the null backend takes over.
    void Shutdown();
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    /// The mixer sources route to by group name (the default Master → BgMusic, Sfx at first).
    const std::shared_ptr<AudioMixer>& mixer() const { return mixer_; }
    void SetMixer(std::shared_ptr<AudioMixer> mixer);

    /// What the EndOfFrame stage runs.
    void Update(float realSeconds);

    // -- Used by AudioSource -------------------------------------------------------------
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    size_t sourceCount() const { return sources_.size(); }
    std::uint64_t NewVoiceId() { return ++lastVoiceId_; }

private:
    AudioSystem();
    std::unique_ptr<AudioBackend> backend_;
    std::shared_ptr<AudioMixer> mixer_;
    std::vector<AudioSource*> sources_;
    // Update's storage, kept between frames.
    std::vector<AudioSource*> advancing_;
    AudioMixSnapshot snapshot_;
    std::uint64_t lastVoiceId_ = 0;
    Connection stage_;
};

}  // namespace engine
