#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Linear interpolation is enough for the game's effects and music (mostly made at or near 48 kHz).
std::vector<float> Resample(const std::vector<float>& in, int channels, int fromRate, int toRate) {
    if (fromRate == toRate) return in;
    const size_t inFrames = in.size() / static_cast<size_t>(channels);
    if (inFrames == 0) return {};
    const size_t outFrames =
        static_cast<size_t>(std::llround(static_cast<double>(inFrames) * toRate / fromRate));
    std::vector<float> out(outFrames * static_cast<size_t>(channels));
    const double step = static_cast<double>(fromRate) / toRate;
    for (size_t f = 0; f < outFrames; ++f) {
        const double src = static_cast<double>(f) * step;
        const size_t i0 = std::min(static_cast<size_t>(src), inFrames - 1);
        const size_t i1 = std::min(i0 + 1, inFrames - 1);
        const float t = static_cast<float>(src - static_cast<double>(i0));
        for (int c = 0; c < channels; ++c) {
            const float a = in[i0 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            const float b = in[i1 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = a + (b - a) * t;
        }
    }
    return out;
}

std::optional<PcmAudio> DecodeOgg(std::string_view bytes, std::string* error) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    if (frames < 0 || !decoded) {
        if (error) *error = "not a readable Ogg Vorbis stream";
        std::free(decoded);
        return std::nullopt;
    }
    PcmAudio out;
    out.channels = channels;
    out.sampleRate = rate;
    out.samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<float>(decoded[i]) / 32768.f;
    std::free(decoded);
    if (channels != 1 && channels != 2) {
        if (error) *error = std::to_string(channels) + " channels (mono or stereo only)";
        return std::nullopt;
    }
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int sourceFrequency)
    : data_(std::move(data)),
      channels_(channels),
      frames_(static_cast<int>(data_.size() / static_cast<size_t>(channels))),
      sourceFrequency_(sourceFrequency) {
    SetName(std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip {}: {} channels (mono or stereo only)", name, channels);
        return nullptr;
    }
    if (frequency < 1000 || frequency > 384000) {
        Log::Error("AudioClip {}: sample rate {} Hz is out of range", name, frequency);
        return nullptr;
    }
    interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
    for (float& s : interleaved) s = std::isfinite(s) ? std::fmax(-1.f, std::fmin(1.f, s)) : 0.f;
    std::vector<float> data = Resample(interleaved, channels, frequency, kOutputRate);
    return std::make_shared<AudioClip>(std::move(name), std::move(data), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view bytes, std::string name, std::string* error) {
    std::optional<PcmAudio> pcm;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        pcm = DecodeOgg(bytes, error);
    else
        pcm = DecodeWav(bytes, error);
    if (!pcm) return nullptr;
    return Create(std::move(name), std::move(pcm->samples), pcm->channels, pcm->sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("AudioClip {}: cannot be opened", path);
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The clip's name is its file name without folder or extension.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    std::string error;
    auto clip = Decode(bytes.str(), name, &error);
    if (!clip) Log::Error("AudioClip {}: {}", path, error);
    return clip;
}

float AudioClip::SampleAt(double frame, int channel, bool loop) const {
    if (frame < 0 || channel < 0 || channel >= channels_ || frames_ == 0) return 0.f;
    const size_t i0 = static_cast<size_t>(frame);
    if (i0 >= static_cast<size_t>(frames_)) return 0.f;
    const size_t i1 = (loop && i0 + 1 == static_cast<size_t>(frames_)) ? 0 : i0 + 1;
    const size_t ch = static_cast<size_t>(channels_);
    const float a = data_[i0 * ch + static_cast<size_t>(channel)];
    const float b = i1 < static_cast<size_t>(frames_) ? data_[i1 * ch + static_cast<size_t>(channel)] : 0.f;
    return a + (b - a) * static_cast<float>(frame - static_cast<double>(i0));
}

}  // namespace engine
