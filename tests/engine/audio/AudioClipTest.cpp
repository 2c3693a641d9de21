// Clips: reading WAV in its usual shapes, refusing broken files, resampling, and the game's
// generated sounds in content/Audio.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "tools/soundgen/SoundGen.h"

namespace engine {
namespace {

/// A WAV file with a hand-made header, for formats our writer does not produce.
std::string MakeWav(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                    const std::string& data, bool extensible = false) {
    // WAV numbers are little-endian, so the low byte goes first: 0xFFFE is stored as FE FF.
    auto u16 = [](std::string& s, std::uint16_t v) { s += char(v & 0xFF), s += char(v >> 8); };
    auto u32 = [&](std::string& s, std::uint32_t v) {
        u16(s, std::uint16_t(v & 0xFFFF)), u16(s, std::uint16_t(v >> 16));
    };
    std::string fmt;
    // In the extensible form this field holds a fixed marker, and the real format tag follows
    // further down.
    u16(fmt, extensible ? 0xFFFE : tag);
    u16(fmt, channels);
    u32(fmt, rate);
    // Bytes per second: 16-bit stereo at 8000 Hz gives 8000 * 2 * 2 = 32000. The next field is the
    // size of one frame, here 4 bytes.
    u32(fmt, rate * channels * (bits / 8));
    u16(fmt, std::uint16_t(channels * (bits / 8)));
    u16(fmt, bits);
    // The extension is 22 bytes long: 2 for the valid bits, 4 for the speaker mask and 16 for the
    // sub-format, of which the tag takes the first 2 and zeros fill the other 14.
    if (extensible) {
        u16(fmt, 22);
        u16(fmt, bits);
        u32(fmt, 0);
        u16(fmt, tag);
        fmt += std::string(14, '\0');
    }
    std::string out = "RIFF";
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 12 for the LIST chunk with its pad
    // byte, then the fmt and data chunks with 8 bytes of header each.
    u32(out, std::uint32_t(4 + 12 + 8 + fmt.size() + 8 + data.size()));
    out += "WAVE";
    out += "LIST";  // an unrelated chunk first, with an odd size and its pad byte
    // The size says 3 although 4 bytes follow, since a pad byte is not counted. A reader that
    // skips just 3 would be one byte off and miss the fmt chunk.
    u32(out, 3);
    out += std::string("abc") + '\0';
    out += "fmt ";
    u32(out, std::uint32_t(fmt.size()));
    out += fmt + "data";
    u32(out, std::uint32_t(data.size()));
    return out + data;
}

// Builds binary data from plain numbers. Zero bytes are kept, which a string made from a literal
// would end at, and values such as 0xC0 need no cast at the call.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// The expected samples are interleaved for stereo: left, right, left and so on.
struct FormatCase {
    const char* what;
    std::string file;
    int channels;
    std::vector<float> samples;
};

TEST(WavFile, ReadsIntegerAndFloatPcmInMonoAndStereo) {
    const float half = 0.5f;
    std::string floatData(8, '\0');
    std::memcpy(floatData.data(), &half, 4);
    const float minusQuarter = -0.25f;
    std::memcpy(floatData.data() + 4, &minusQuarter, 4);
    // 8-bit samples are unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5 and 0 gives -1.
    // Wider ones are signed: the bytes 00 40 are 0x4000, and 16384 / 32768 = 0.5, while 00 C0
    // gives -0.5.
    const std::vector<FormatCase> cases = {
        {"8-bit", MakeWav(1, 1, 8000, 8, Bytes({128, 192, 0})), 1, {0.f, 0.5f, -1.f}},
        {"16-bit", MakeWav(1, 1, 8000, 16, Bytes({0x00, 0x40, 0x00, 0xC0})), 1, {0.5f, -0.5f}},
        {"24-bit", MakeWav(1, 1, 8000, 24, Bytes({0, 0, 0x40, 0, 0, 0xC0})), 1, {0.5f, -0.5f}},
        {"32-bit", MakeWav(1, 1, 8000, 32, Bytes({0, 0, 0, 0x40})), 1, {0.5f}},
        {"float", MakeWav(3, 1, 8000, 32, floatData), 1, {0.5f, -0.25f}},
        {"stereo 16-bit", MakeWav(1, 2, 8000, 16, Bytes({0x00, 0x40, 0x00, 0xC0})), 2, {0.5f, -0.5f}},
        {"extensible", MakeWav(1, 1, 8000, 16, Bytes({0x00, 0x40}), true), 1, {0.5f}},
    };
    for (const FormatCase& c : cases) {
        std::string error;
        auto pcm = DecodeWav(c.file, &error);
        ASSERT_TRUE(pcm.has_value()) << c.what << ": " << error;
        EXPECT_EQ(pcm->channels, c.channels) << c.what;
        EXPECT_EQ(pcm->sampleRate, 8000) << c.what;
        // The sizes must agree before the loop below indexes both lists.
        ASSERT_EQ(pcm->samples.size(), c.samples.size()) << c.what;
        for (size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_NEAR(pcm->samples[i], c.samples[i], 1e-6f) << c.what;
    }
}

TEST(WavFile, RefusesBrokenFilesWithAReason) {
    const std::string good = MakeWav(1, 1, 8000, 16, Bytes({0x00, 0x40}));
    std::string noFmt = good;
    // The replacement has the same length, so sizes and offsets stay right and the chunk is merely
    // unknown.
    noFmt.replace(noFmt.find("fmt "), 4, "xxxx");
    std::string bigFmt = good;
    // The four bytes after the chunk name are its size. Changing the lowest and the highest turns
    // 16 into 0x7F00007F, far more than the file holds.
    bigFmt[bigFmt.find("fmt ") + 4] = '\x7F';
    bigFmt[bigFmt.find("fmt ") + 7] = '\x7F';
    const std::pair<std::string, std::string> cases[] = {
        {"", "not a RIFF/WAVE file"},
        {"RIFF\x10\0\0\0WAVX", "not a RIFF/WAVE file"},
        {noFmt, "no fmt chunk"},
        {bigFmt, "fmt chunk runs past the end of the file"},
        {good.substr(0, good.find("data")), "no data chunk"},
        {MakeWav(2, 1, 8000, 16, ""), "unsupported sample format 2 (PCM or float only)"},
        {MakeWav(1, 3, 8000, 16, ""), "3 channels (mono or stereo only)"},
        {MakeWav(1, 1, 8000, 12, ""), "12-bit samples are not supported"},
        {MakeWav(1, 1, 0, 16, ""), "sample rate 0 Hz is out of range"},
    };
    for (const auto& [file, reason] : cases) {
        std::string error;
        EXPECT_FALSE(DecodeWav(file, &error).has_value()) << reason;
        EXPECT_EQ(error, reason);
    }
    // A file cut short keeps the whole frames it has.
    const std::string cut = MakeWav(1, 2, 8000, 16, Bytes({0, 0x40, 0, 0x40, 0, 0x40}));
    // A stereo 16-bit frame takes 4 bytes. The data had 6, the cut leaves 5, and that makes one
    // whole frame, although the header still promises 6.
    auto pcm = DecodeWav(cut.substr(0, cut.size() - 1));
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->frames(), 1u);
}

TEST(WavFile, SixteenBitRoundTrip) {
    PcmAudio audio;
    audio.channels = 2;
    audio.sampleRate = 22050;
    // The 2 lies outside the range a sample can have. The encoder must clamp it to 1 and not let
    // it wrap round, which is why the expected values are clamped below.
    audio.samples = {0.f, 1.f, -1.f, 0.25f, 2.f, -0.123f};
    auto back = DecodeWav(EncodeWav16(audio));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->sampleRate, 22050);
    ASSERT_EQ(back->samples.size(), audio.samples.size());
    for (size_t i = 0; i < audio.samples.size(); ++i)
        EXPECT_NEAR(back->samples[i], std::clamp(audio.samples[i], -1.f, 1.f), 1.f / 32767.f);
}

TEST(AudioClip, ResamplesToTheMixerRateKeepingTheLength) {
    std::vector<float> ramp(22050);
    // Each sample equals its own time in seconds, so the right value at a given moment is known
    // without a reference signal.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 22050.f;
    auto clip = AudioClip::Create("ramp", ramp, 1, 22050);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency(), AudioClip::kOutputRate);
    EXPECT_EQ(clip->sourceFrequency(), 22050);
    EXPECT_NEAR(clip->length(), 1.f, 1e-4f);
    // Positions are counted at the mixer rate: 24000 is half a second, where the ramp has reached
    // 0.5.
    EXPECT_NEAR(clip->SampleAt(24000, 0), 0.5f, 1e-3f);
    // Outside the clip, before the start or past the end, the answer is silence and not the
    // nearest sample.
    EXPECT_EQ(clip->SampleAt(-1, 0), 0.f);
    EXPECT_EQ(clip->SampleAt(1e9, 0), 0.f);

    EXPECT_EQ(AudioClip::Create("bad", {0.f}, 3, 48000), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", {0.f}, 1, 10), nullptr);
    std::string error;
    // The text starts like an Ogg file, so it is treated as one, and the message speaks of Vorbis
    // and not of WAV.
    EXPECT_EQ(AudioClip::Decode("OggS not really", "x", &error), nullptr);
    EXPECT_EQ(error, "not a readable Ogg Vorbis stream");
}

TEST(AudioClip, AWavClipKnowsItsLengthAtOnceAndConvertsItsSamplesWhenFirstRead) {
    std::string stereo;
    // 441 frames of 4 bytes: the left channel varies, the right stays at -0.5. At 44.1 kHz this is
    // 10 ms, which becomes 480 frames at 48 kHz.
    for (int i = 0; i < 441; ++i) stereo += Bytes({i & 0xFF, (i * 7) & 0x7F, 0x00, 0xC0});
    std::string floats(4 * 300, '\0');
    for (int i = 0; i < 300; ++i) {
        const float v = i % 3 == 0 ? 1.5f : static_cast<float>(i) / 300.f;  // out of range: clamped
        std::memcpy(floats.data() + 4 * i, &v, 4);
    }
    // Taking 3 bytes off the end leaves a single byte of the last frame, so 440 of the 441 frames
    // remain whole.
    const std::string cut = MakeWav(1, 2, 22050, 16, stereo);
    const std::pair<const char*, std::string> cases[] = {
        {"16-bit stereo at 44.1 kHz", MakeWav(1, 2, 44100, 16, stereo)},
        {"8-bit mono at 8 kHz", MakeWav(1, 1, 8000, 8, Bytes({128, 192, 0, 255, 64}))},
        {"float mono at the mixer's rate", MakeWav(3, 1, 48000, 32, floats)},
        {"a file cut short inside a frame", cut.substr(0, cut.size() - 3)},
        {"no samples at all", MakeWav(1, 1, 32000, 16, "")},
    };
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        std::string error;
        auto clip = AudioClip::Decode(file, "c", &error);
        ASSERT_TRUE(clip) << error;
        // What the whole file converts to at once.
        auto pcm = DecodeWav(file);
        ASSERT_TRUE(pcm);
        // The yardstick is the other route: decode everything, then create the clip from the
        // samples. Both routes must agree exactly.
        auto whole = AudioClip::Create("c", pcm->samples, pcm->channels, pcm->sampleRate);
        ASSERT_TRUE(whole);

        // The order of the checks matters. Calling data() converts the samples, so the length and
        // channel count are asked for before it, while they can only come from the header.
        EXPECT_TRUE(clip->samplesPending()) << "loading converts nothing";
        EXPECT_EQ(clip->samples(), whole->samples());
        EXPECT_EQ(clip->channels(), whole->channels());
        EXPECT_EQ(clip->sourceFrequency(), pcm->sampleRate);
        EXPECT_FLOAT_EQ(clip->length(), whole->length());
        EXPECT_EQ(clip->data(), whole->data());
        EXPECT_FALSE(clip->samplesPending());
        // samples() counts frames, so a stereo clip holds twice that many values.
        EXPECT_EQ(clip->data().size(), static_cast<size_t>(clip->samples() * clip->channels()));
    }
    // Refusals come at load, with the reason, as before.
    std::string error;
    EXPECT_FALSE(AudioClip::Decode(MakeWav(1, 3, 8000, 16, ""), "c", &error));
    EXPECT_EQ(error, "3 channels (mono or stereo only)");
}

// Name and samples are the same on purpose: the id belongs to the object and not to its content.
TEST(AudioClip, EachObjectHasItsOwnInstanceId) {
    auto a = AudioClip::Create("a", {0.f}, 1, 48000);
    auto b = AudioClip::Create("a", {0.f}, 1, 48000);
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_EQ(a->name(), "a");
}

TEST(GeneratedSounds, ContentClipsLoadAndMatchTheGenerator) {
    const std::string dir = std::string(OBBY_SOURCE_DIR) + "/content/Audio/";
    for (const soundgen::Sound& made : soundgen::GameSounds()) {
        auto clip = AudioClip::LoadFile(dir + made.name + ".wav");
        ASSERT_TRUE(clip) << made.name;
        EXPECT_EQ(clip->name(), made.name);
        EXPECT_EQ(clip->channels(), 1) << made.name;
        // The clip runs at the mixer rate and the generated sound at its own, so their lengths are
        // compared in seconds.
        const float seconds =
            static_cast<float>(made.audio.frames()) / static_cast<float>(made.audio.sampleRate);
        EXPECT_NEAR(clip->length(), seconds, 1e-3f) << made.name;
        // Starting from 0 means that a clip without samples fails the lower limit.
        float peak = 0.f;
        for (float s : clip->data()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f) << made.name << " is (nearly) silent";
        EXPECT_LE(peak, 0.8f) << made.name << " leaves no headroom";

        // The committed file is what the generator makes now (to within rounding).
        std::ifstream in(dir + made.name + ".wav", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // The file is decoded again without going through AudioClip, because a resampled clip
        // could not be compared sample by sample with the generator's output.
        auto stored = DecodeWav(bytes.str());
        ASSERT_TRUE(stored) << made.name;
        ASSERT_EQ(stored->samples.size(), made.audio.samples.size()) << made.name << ": run soundgen";
        float worst = 0.f;
        for (size_t i = 0; i < stored->samples.size(); ++i)
            worst = std::max(worst, std::fabs(stored->samples[i] - made.audio.samples[i]));
        // Allows two and a half steps of a 16-bit sample, about 0.00008. A change to the generator
        // that is larger than this needs the stored files written anew.
        EXPECT_LT(worst, 2.5f / 32768.f) << made.name << ": run soundgen";
    }
}

TEST(GeneratedSounds, MusicLoopHasNoSeam) {
    const engine::PcmAudio music = soundgen::CalmMusicLoop();
    ASSERT_GT(music.samples.size(), 2u);
    // The loop supplies its own limit: the biggest jump between neighbouring samples. A quiet
    // passage at the join is therefore judged by what the music does elsewhere, with no fixed
    // threshold to adjust.
    float largestStep = 0.f;
    for (size_t i = 1; i < music.samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(music.samples[i] - music.samples[i - 1]));
    // Wrapping from the last sample to the first is no bigger a step than any inside the loop.
    EXPECT_LE(std::fabs(music.samples.front() - music.samples.back()), largestStep);
}

}  // namespace
}  // namespace engine
