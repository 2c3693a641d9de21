#pragma once
// Reading and writing RIFF/WAVE sound files. Reads integer PCM of 8, 16, 24 or 32 bits and
// 32-bit float, mono or stereo (WAVE_FORMAT_EXTENSIBLE included); writes 16-bit PCM.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Interleaved samples in -1..1.
struct PcmAudio {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<float> samples;
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

/// Decodes a WAV file's bytes; nothing (with `error` saying why) for anything it cannot read.
std::optional<PcmAudio> DecodeWav(std::string_view bytes, std::string* error = nullptr);
/// A 16-bit PCM WAV file of the samples (clamped to -1..1).
std::string EncodeWav16(const PcmAudio& audio);

}  // namespace engine
