/*
 * Turns sound files and raw samples into clips at the mixer's rate. Ogg Vorbis is decoded at once
 * and goes through Create; for a WAV only the layout is read, and its data bytes wait in pending_
 * until data() or DecodeSamples converts them. Both ways end in Prepare, which trims, limits and
 * resamples. The length of a waiting WAV is worked out ahead by ResampledFrames, so it is known
 * before the samples exist and has to agree with what Resample yields later.
 */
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
    // Source frames per output frame: from 24000 to 48000 Hz the step is 0.5, so output frame 3
    // reads source position 1.5, halfway between frames 1 and 2.
    const double step = static_cast<double>(fromRate) / toRate;
    for (size_t f = 0; f < outFrames; ++f) {
        const double src = static_cast<double>(f) * step;
        const size_t i0 = std::min(static_cast<size_t>(src), inFrames - 1);
        // Past the last source frame there is no neighbour, so both indices name the last frame
        // and its value is held.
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
        // The decoder allocates the buffer with malloc and leaves it to the caller; free accepts
        // null.
        std::free(decoded);
        return std::nullopt;
    }
    PcmAudio out;
    out.channels = channels;
    out.sampleRate = rate;
    out.samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    // 16-bit samples divided by 32768 span -1 to just under 1.
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<float>(decoded[i]) / 32768.f;
    std::free(decoded);
    // Checked only after the buffer is freed, so refusing the stream leaks nothing.
    if (channels != 1 && channels != 2) {
        if (error) *error = std::to_string(channels) + " channels (mono or stereo only)";
        return std::nullopt;
    }
    return out;
}

/// Sample frames a sound of `inFrames` at `fromRate` has once resampled to `toRate` (as Resample).
size_t ResampledFrames(size_t inFrames, int fromRate, int toRate) {
    // Has to round exactly as Resample does: 1000 frames at 44100 Hz become 1088 at 48000 Hz in
    // both. Otherwise DecodeSamples would cut or pad the sound to the length given out at load.
    if (fromRate == toRate || inFrames == 0) return inFrames;
    return static_cast<size_t>(std::llround(static_cast<double>(inFrames) * toRate / fromRate));
}

/// Samples made ready for the mixer: whole frames, finite, in -1..1, at kOutputRate.
std::vector<float> Prepare(std::vector<float> interleaved, int channels, int frequency) {
    // Drops an incomplete last frame: 7 stereo samples become 6. `channels` must not be 0 here.
    interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
    // NaN and infinities become silence before resampling, where one of them would spread into the
    // neighbouring output frames.
    for (float& s : interleaved) s = std::isfinite(s) ? std::fmax(-1.f, std::fmin(1.f, s)) : 0.f;
    if (frequency == AudioClip::kOutputRate) return interleaved;
    return Resample(interleaved, channels, frequency, AudioClip::kOutputRate);
}

}  // namespace

struct AudioClip::PendingWav {
    std::string samples;  // the data chunk's bytes
    WavLayout layout;     // with dataOffset 0 into `samples`
};

// Takes samples that are already prepared and checks nothing; Create is the checked way in. `data`
// has been moved from by the time frames_ is set, so the count comes from data_, which is declared
// earlier and therefore initialised first.
AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int sourceFrequency)
    : data_(std::move(data)),
      channels_(channels),
      frames_(static_cast<int>(data_.size() / static_cast<size_t>(channels))),
      sourceFrequency_(sourceFrequency) {
    SetName(std::move(name));
}

AudioClip::AudioClip(std::string name, std::unique_ptr<PendingWav> pending, int channels, int frames,
                     int sourceFrequency)
    : pending_(std::move(pending)), channels_(channels), frames_(frames), sourceFrequency_(sourceFrequency) {
    SetName(std::move(name));
}

// Defined here because the unique_ptr needs the complete PendingWav to delete it, and the header
// only declares that type.
AudioClip::~AudioClip() = default;

const std::vector<float>& AudioClip::data() const {
    if (pending_) DecodeSamples();
    return data_;
}

void AudioClip::DecodeSamples() const {
    // The conversion runs once at most; a clip made from ready samples has nothing pending and
    // keeps its data_.
    std::call_once(decodeOnce_, [this] {
        if (!pending_) return;
        data_ = Prepare(DecodeWavSamples(pending_->samples, pending_->layout), channels_, sourceFrequency_);
        // The length was given out at load; the samples hold exactly that many frames.
        data_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.f);
        // Comes last, since the conversion reads from it; this also frees the raw file bytes and
        // turns samplesPending() false.
        pending_.reset();
    });
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
    // Both checks must come before Prepare, which divides by the channel count and, through
    // Resample, by the rate.
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip {}: {} channels (mono or stereo only)", name, channels);
        return nullptr;
    }
    // The limits also bound the resampling: 1000 Hz grows 48 times, 384000 Hz shrinks to an
    // eighth.
    if (frequency < 1000 || frequency > 384000) {
        Log::Error("AudioClip {}: sample rate {} Hz is out of range", name, frequency);
        return nullptr;
    }
    std::vector<float> data = Prepare(std::move(interleaved), channels, frequency);
    return std::make_shared<AudioClip>(std::move(name), std::move(data), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view bytes, std::string name, std::string* error) {
    // Ogg streams begin with "OggS"; anything else is read as WAV, and ReadWavLayout gives the
    // error if it is not one.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        std::optional<PcmAudio> pcm = DecodeOgg(bytes, error);
        if (!pcm) return nullptr;
        return Create(std::move(name), std::move(pcm->samples), pcm->channels, pcm->sampleRate);
    }
    // WAV: the chunks tell everything but the samples, which wait until something reads them.
    std::optional<WavLayout> layout = ReadWavLayout(bytes, error);
    if (!layout) return nullptr;
    auto pending = std::make_unique<PendingWav>();
    // Copied because `bytes` is only a view of the caller's buffer, which in LoadFile is gone once
    // Decode returns. Only the data chunk is kept, hence the offset of 0 below.
    pending->samples.assign(bytes.substr(layout->dataOffset, layout->dataBytes));
    pending->layout = *layout;
    pending->layout.dataOffset = 0;
    const size_t frames = ResampledFrames(layout->frames(), layout->sampleRate, kOutputRate);
    const int channels = layout->channels, rate = layout->sampleRate;
    // Plain new, because make_shared cannot reach the private constructor.
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(pending), channels, static_cast<int>(frames), rate));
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
    // "Audio/jump.loop.wav" gives "jump.loop"; a name without a dot stays whole.
    name = name.substr(0, name.find_last_of('.'));
    std::string error;
    auto clip = Decode(bytes.str(), name, &error);
    if (!clip) Log::Error("AudioClip {}: {}", path, error);
    return clip;
}

// Looping affects only the neighbour used for interpolation. The position itself is not wrapped,
// so a frame at or past the end gives 0 even with `loop`, and the caller has to wrap it.
float AudioClip::SampleAt(double frame, int channel, bool loop) const {
    if (frame < 0 || channel < 0 || channel >= channels_ || frames_ == 0) return 0.f;
    const size_t i0 = static_cast<size_t>(frame);
    if (i0 >= static_cast<size_t>(frames_)) return 0.f;
    // In a clip of 4 frames, position 3.5 blends frame 3 with frame 0 when looping and with
    // silence otherwise.
    const size_t i1 = (loop && i0 + 1 == static_cast<size_t>(frames_)) ? 0 : i0 + 1;
    const size_t ch = static_cast<size_t>(channels_);
    // May convert a waiting WAV here, on the calling thread.
    const std::vector<float>& samples = data();
    const float a = samples[i0 * ch + static_cast<size_t>(channel)];
    const float b = i1 < static_cast<size_t>(frames_) ? samples[i1 * ch + static_cast<size_t>(channel)] : 0.f;
    return a + (b - a) * static_cast<float>(frame - static_cast<double>(i0));
}

}  // namespace engine
