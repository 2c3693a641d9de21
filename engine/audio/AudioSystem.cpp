/*
 * Runs the audio update at the end of each frame: it reads the listener, lets the registered
 * sources add their voices to one snapshot, and publishes that to the backend. Passing a null
 * backend or mixer selects a default, since the code here and in the sources uses both without
 * checking.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

AudioSystem::AudioSystem()
    : backend_(std::make_unique<NullAudioBackend>()), mixer_(AudioMixer::CreateDefault()) {
    stage_ = FrameLoop::Get().AddSystem(LoopStage::EndOfFrame, SystemOrder::Audio,
                                        [this] { Update(Time::unscaledDeltaTime()); });
}

void AudioSystem::Start(bool useDevice) {
    if (useDevice) {
        if (auto device = SdlAudioBackend::Open()) {
            backend_ = std::move(device);
            return;
        }
    }
    // Reached when no device is wanted or none could be opened; a backend that is not a device is
    // kept.
    if (backend_->isDevice()) backend_ = std::make_unique<NullAudioBackend>();
}

void AudioSystem::Shutdown() {
    backend_ = std::make_unique<NullAudioBackend>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::SetMixer(std::shared_ptr<AudioMixer> mixer) {
    mixer_ = mixer ? std::move(mixer) : AudioMixer::CreateDefault();
}

void AudioSystem::Register(AudioSource* source) {
    // A source listed twice would be advanced twice per frame, running its positions at double
    // speed and emitting its voices twice.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(sources_, source);
}

void AudioSystem::Update(float realSeconds) {
    AudioSource::Ears ears;
    // With no active listener, `present` stays false and sources play without distance fade or
    // panning.
    if (AudioListener* listener = AudioListener::active()) {
        ears.present = true;
        ears.position = listener->transform()->position();
        ears.right = listener->transform()->right();
    }
    ears.volume = AudioListener::volume();

    AudioMixSnapshot& snapshot = snapshot_;
    // The snapshot is a reused member; clearing it keeps the vector's capacity from frame to
    // frame.
    snapshot.voices.clear();
    snapshot.paused = AudioListener::pause();
    // Copy: a source never unregisters during Advance, but keep the loop independent of that.
    advancing_ = sources_;
    for (AudioSource* s : advancing_) s->Advance(realSeconds, snapshot.paused, ears, snapshot);
    backend_->Publish(snapshot);
}

}  // namespace engine
