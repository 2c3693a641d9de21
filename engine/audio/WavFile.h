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

/// Where a WAV file's samples lie and how they are stored, read from its chunks alone.
struct WavLayout {
    int channels = 1;
    int sampleRate = 44100;
    int formatTag = 1;   // 1 integer PCM, 3 float
    int bits = 16;       // per sample
    int blockAlign = 2;  // bytes per frame
    size_t dataOffset = 0;
    size_t dataBytes = 0;  // what the file holds of its data chunk
    size_t frames() const { return blockAlign > 0 ? dataBytes / static_cast<size_t>(blockAlign) : 0; }
};

/// Reads a WAV file's chunks; nothing (with `error` saying why) for anything DecodeWav would
/// refuse. Every refusal is found here: decoding the samples it describes cannot fail.
std::optional<WavLayout> ReadWavLayout(std::string_view bytes, std::string* error = nullptr);
/// The samples (interleaved, -1..1) of a file `layout` was read from.
std::vector<float> DecodeWavSamples(std::string_view bytes, const WavLayout& layout);
/// Decodes a WAV file's bytes; nothing (with `error` saying why) for anything it cannot read.
std::optional<PcmAudio> DecodeWav(std::string_view bytes, std::string* error = nullptr);
/// A 16-bit PCM WAV file of the samples (clamped to -1..1).
std::string EncodeWav16(const PcmAudio& audio);

}  // namespace engine
