/*
 * Turns WAV bytes into float samples in two stages, and floats back into a WAV file. ReadWavLayout
 * walks the chunks, refuses what cannot be decoded and returns a layout; DecodeWavSamples then
 * trusts that layout for the format and checks only the byte range. DecodeWav runs both in a row,
 * while a caller that wants to put off the costly part can keep the layout and the bytes and
 * decode later. Numbers are put together byte by byte in little-endian order, so neither the
 * host's byte order nor alignment matters.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t U32(const unsigned char* p) {
    // The top byte is widened to unsigned first: as a promoted int, a value of 128 or more shifted
    // by 24 would reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Returns false in every case, so a check can report and leave in one statement; a null error just
// drops the text.
bool Fail(std::string* error, std::string what) {
    if (error) *error = std::move(what);
    return false;
}

struct WavFormat {
    std::uint16_t tag = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
};

// The caller must have made sure that size bytes are really there; this checks only that size
// covers the fields it reads.
bool ReadFormat(const unsigned char* p, std::uint32_t size, WavFormat& f, std::string* error) {
    if (size < 16) return Fail(error, "fmt chunk is too short");
    f.tag = U16(p);
    f.channels = U16(p + 2);
    f.rate = U32(p + 4);
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        // The sub-format GUID takes bytes 24 to 39, so a shorter chunk would not hold it all.
        if (size < 40) return Fail(error, "extensible fmt chunk is too short");
        f.tag = U16(p + 24);  // the sub-format GUID starts with the plain format tag
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        return Fail(error, "unsupported sample format " + std::to_string(f.tag) + " (PCM or float only)");
    if (f.channels != 1 && f.channels != 2)
        return Fail(error, std::to_string(f.channels) + " channels (mono or stereo only)");
    if (f.rate < 1000 || f.rate > 384000)
        return Fail(error, "sample rate " + std::to_string(f.rate) + " Hz is out of range");
    const bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    if ((f.tag == kFormatPcm && !pcmBits) || (f.tag == kFormatFloat && f.bits != 32))
        return Fail(error, std::to_string(f.bits) + "-bit samples are not supported");
    // DecodeWavSamples steps by bits / 8 from sample to sample, which is right only for frames
    // without padding: 16-bit stereo must give 2 * 2 = 4.
    if (f.blockAlign != f.channels * (f.bits / 8))
        return Fail(error, "block alignment does not match the format");
    return true;
}

// Integer samples are divided by the size of their most negative value, so -1 is reached exactly
// and the positive end falls just short: 16-bit -32768 gives -1, 32767 about 0.99997.
float DecodeSample(const unsigned char* p, const WavFormat& f) {
    switch (f.bits) {
        case 8:
            return (static_cast<float>(p[0]) - 128.f) / 128.f;  // 8-bit WAV is unsigned
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.f;
        case 24: {
            std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
            // Carries the 24-bit sign into 32 bits: FF FF FF reads as 16777215, and taking off
            // 16777216 leaves -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.f;
        }
        default: {
            if (f.tag == kFormatFloat) {
                float v;
                std::uint32_t bits = U32(p);
                std::memcpy(&v, &bits, 4);
                // NaN and infinities become silence here, so they cannot spread through later
                // mixing.
                return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
            }
            return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(U32(p))) / 2147483648.0);
        }
    }
}

void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::optional<WavLayout> ReadWavLayout(std::string_view bytes, std::string* error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        Fail(error, "not a RIFF/WAVE file");
        return std::nullopt;
    }

    // Walk the chunks; sizes come from the file, so every step is checked against the end.
    WavFormat format;
    bool haveFormat = false;
    bool haveSamples = false;
    WavLayout layout;
    size_t at = 12;
    // Eight bytes are a chunk's id and size; fewer left over at the end are ignored. Unknown
    // chunks are stepped over, and the fmt and data chunks may come in either order because the
    // layout is filled in only after the walk.
    while (at + 8 <= size) {
        const std::uint32_t chunkSize = U32(data + at + 4);
        const unsigned char* body = data + at + 8;
        const size_t available = size - (at + 8);
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (chunkSize > available) {
                Fail(error, "fmt chunk runs past the end of the file");
                return std::nullopt;
            }
            if (!ReadFormat(body, chunkSize, format, error)) return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            // The walk goes on after this chunk, so if there are several data chunks the last one
            // counts.
            haveSamples = true;
            layout.dataOffset = at + 8;
            layout.dataBytes = std::min<size_t>(chunkSize, available);  // a truncated file keeps what it has
        }
        // A 5-byte chunk at 12 puts the next one at 12 + 8 + 5 + 1 = 26. A size running past the
        // end moves at beyond size, which ends the loop.
        at += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        Fail(error, "no fmt chunk");
        return std::nullopt;
    }
    if (!haveSamples) {
        Fail(error, "no data chunk");
        return std::nullopt;
    }
    layout.channels = format.channels;
    layout.sampleRate = static_cast<int>(format.rate);
    layout.formatTag = format.tag;
    layout.bits = format.bits;
    layout.blockAlign = format.blockAlign;
    return layout;
}

std::vector<float> DecodeWavSamples(std::string_view bytes, const WavLayout& layout) {
    WavFormat format;
    // The tag has to come along with the bit depth, since 32-bit samples may be integer or float.
    format.tag = static_cast<std::uint16_t>(layout.formatTag);
    format.channels = static_cast<std::uint16_t>(layout.channels);
    format.bits = static_cast<std::uint16_t>(layout.bits);
    format.blockAlign = static_cast<std::uint16_t>(layout.blockAlign);
    format.rate = static_cast<std::uint32_t>(layout.sampleRate);
    const size_t bytesPerSample = format.bits / 8;
    // The layout may come with fewer bytes than it was read from; never read past them.
    const size_t dataBytes =
        layout.dataOffset > bytes.size() ? 0 : std::min(layout.dataBytes, bytes.size() - layout.dataOffset);
    // Only whole frames count: 10 bytes of 16-bit stereo, 4 bytes a frame, give 2 frames and so 4
    // samples, and the last 2 bytes are dropped.
    const size_t count = layout.blockAlign > 0 ? (dataBytes / layout.blockAlign) * format.channels : 0;
    const auto* samples = reinterpret_cast<const unsigned char*>(bytes.data()) + layout.dataOffset;
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) out[i] = DecodeSample(samples + i * bytesPerSample, format);
    return out;
}

std::optional<PcmAudio> DecodeWav(std::string_view bytes, std::string* error) {
    std::optional<WavLayout> layout = ReadWavLayout(bytes, error);
    if (!layout) return std::nullopt;
    PcmAudio out;
    out.channels = layout->channels;
    out.sampleRate = layout->sampleRate;
    out.samples = DecodeWavSamples(bytes, *layout);
    return out;
}

std::string EncodeWav16(const PcmAudio& audio) {
    const std::uint16_t channels = static_cast<std::uint16_t>(audio.channels);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 44 header bytes minus 8 is 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(audio.sampleRate));
    Put32(out, static_cast<std::uint32_t>(audio.sampleRate) * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float s : audio.samples) {
        const float c = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
        // Scaling by 32767 keeps +1 inside the 16-bit range, where 32768 would overflow. As
        // decoding divides by 32768, a full-scale sample comes back as about 0.99997.
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.f))));
    }
    return out;
}

}  // namespace engine
