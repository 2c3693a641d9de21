#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("Audio: no sound device ({}); playing silently", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->releasedForMain_.reserve(128);
    backend->releasedScratch_.reserve(128);
    SDL_AudioSpec want{};
    want.freq = AudioClip::kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 11 ms per callback
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->device_ == 0) {
        Log::Info("Audio: no sound device ({}); playing silently", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "";
    SDL_PauseAudioDevice(backend->device_, 0);
    Log::Info("Audio: playing through SDL driver \"{}\" at {} Hz", backend->driver_, have.freq);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing waits for a running callback to return, so nothing below races it.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Publish(AudioMixSnapshot& snapshot) {
    // A loaded clip's samples are converted on first use; here, on the main thread, not in the
    // callback.
    for (const AudioVoiceState& voice : snapshot.voices)
        if (voice.clip && voice.clip->samplesPending()) voice.clip->DecodeSamples();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // `snapshot` gets an unplayed snapshot or the one the callback retired.
        std::swap(pending_, snapshot);
        hasPending_ = true;
        // The callback goes on with the emptied list (its capacity reserved, so it never grows
        // on the audio thread in a steady mix).
        releasedScratch_.swap(releasedForMain_);
    }
    // Clips are freed here, on the main thread; the storage stays for the next frame.
    snapshot.voices.clear();
    releasedScratch_.clear();
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int length) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = length / static_cast<int>(2 * sizeof(float));
    backend->Fill(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::Fill(float* out, int frames) {
    bool fresh = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (hasPending_) {
            // The retired snapshot goes back into pending_ for the main thread to free.
            std::swap(active_, pending_);
            hasPending_ = false;
            fresh = true;
        }
        auto& released = renderer_.released();
        releasedForMain_.insert(releasedForMain_.end(), std::make_move_iterator(released.begin()),
                                std::make_move_iterator(released.end()));
        released.clear();
    }
    if (fresh) renderer_.Apply(active_);
    renderer_.Render(out, frames);
    renderedFrames_ += static_cast<std::uint64_t>(frames);
}

}  // namespace engine
