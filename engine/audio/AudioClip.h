#pragma once
// A sound in memory: interleaved float samples, mono or stereo, converted to the mixer's rate
// (kOutputRate) so playback needs no per-voice rate conversion. Clips are shared and immutable
// once made (the audio thread reads them); each has an instance id, which the audio manager keys
// its music and rate limiters by. Loaded by resource path ("Audio/jump" finds
// content/Audio/jump.wav or .ogg) once RegisterAudioTypes has run.
//
// A WAV file's length and format are read when it loads (a damaged file is refused then); its
// samples are converted the first time they are read, which a sound device's backend does on the
// main thread before it hands the clip to the audio thread. Without a device they never are.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    /// The mixer's sample rate, in Hz; every clip is stored at this rate.
    static constexpr int kOutputRate = 48000;

    /// A clip from interleaved samples in -1..1 at `frequency` Hz (resampled); nullptr for
    /// bad arguments (logged).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency);
    /// Decodes WAV (PCM/float, mono/stereo) or Ogg Vorbis bytes; nullptr with `error` set.
    static std::shared_ptr<AudioClip> Decode(std::string_view bytes, std::string name, std::string* error);
    /// Loads a .wav or .ogg file; nullptr (logged with the path) when it cannot be read.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);

    /// Seconds of sound.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(kOutputRate); }
    /// Sample frames (one sample per channel) at kOutputRate.
    int samples() const { return frames_; }
    int channels() const { return channels_; }
    int frequency() const { return kOutputRate; }
    /// The rate the sound was made or stored at.
    int sourceFrequency() const { return sourceFrequency_; }
    /// Interleaved samples at kOutputRate (converted from the file now if they were not yet).
    const std::vector<float>& data() const;
    /// True while a loaded file's samples wait to be converted.
    bool samplesPending() const { return pending_ != nullptr; }
    /// Converts pending samples now (main thread; a device backend calls it before playing).
    void DecodeSamples() const;
    bool FinishLoading(std::string*) override {
        DecodeSamples();
        return true;
    }
    /// One channel's value at a fractional frame, linearly interpolated (0 outside the clip);
    /// a looping clip interpolates from its last frame into its first.
    float SampleAt(double frame, int channel, bool loop = false) const;

    AudioClip(std::string name, std::vector<float> data, int channels, int sourceFrequency);
    ~AudioClip() override;

private:
    struct PendingWav;
    AudioClip(std::string name, std::unique_ptr<PendingWav> pending, int channels, int frames,
              int sourceFrequency);

    // A WAV file's data chunk until its samples are converted.
    mutable std::unique_ptr<PendingWav> pending_;
    mutable std::once_flag decodeOnce_;
    mutable std::vector<float> data_;
    int channels_ = 1;
    int frames_ = 0;
    int sourceFrequency_ = kOutputRate;
};

}  // namespace engine
