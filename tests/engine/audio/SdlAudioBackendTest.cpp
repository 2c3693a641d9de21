// The SDL device backend on SDL's dummy driver (no sound hardware here), and the fallback when
// no device opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

// Runs the audio system against a real SDL device on the dummy driver, and against the silent
// backend when no device opens or none is wanted. SetUp selects the driver through the
// environment, which must happen before a test opens a device, and collects Info lines that begin
// with "Audio:". Tests either open a backend and hand it to AudioSystem, or let Start choose one.
class SdlAudioTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // returned.
        savedDriver = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        infos = Log::OnLine().Subscribe([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Info && line.rfind("Audio:", 0) == 0) audioLines.emplace_back(line);
        });
    }
    void TearDown() override {
        // Shuts down first, so a device opened by the test is gone before the driver variable
        // changes back.
        AudioSystem::Get().Shutdown();
        setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        if (savedDriver.empty()) unsetenv("SDL_AUDIODRIVER");
        AudioTest::TearDown();
    }
    std::string savedDriver;
    std::vector<std::string> audioLines;
    Connection infos;
};

TEST_F(SdlAudioTest, ALoadedClipIsConvertedOnlyWhenADeviceIsToPlayIt) {
    PcmAudio tone;
    tone.sampleRate = 44100;
    tone.samples.assign(4410, 0.5f);
    auto loaded = AudioClip::Decode(EncodeWav16(tone), "tone", nullptr);
    ASSERT_TRUE(loaded);
    AudioSource* s = NewSource();
    s->clip = loaded;
    // The tone lasts only 0.1 s (4410 samples at 44100 Hz), so looping keeps it playing through
    // the frames below.
    s->loop = true;
    s->Play();
    Frames(3);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(loaded->samplesPending()) << "without a device the samples are never needed";

    auto device = SdlAudioBackend::Open();
    ASSERT_TRUE(device);
    AudioSystem::Get().SetBackend(std::move(device));
    Frames(1);
    // Converted on the main thread, before the callback could read them.
    EXPECT_FALSE(loaded->samplesPending());
    // The tone is constant, so the exact index hardly matters. The tolerance covers 16-bit
    // rounding, where one step is about 0.00003.
    EXPECT_NEAR(loaded->SampleAt(100, 0), 0.5f, 1e-4f);
    AudioSystem::Get().Shutdown();
}

TEST_F(SdlAudioTest, DummyDeviceOpensAndPullsTheMix) {
    auto device = SdlAudioBackend::Open();
    ASSERT_TRUE(device) << "SDL's dummy driver should always open";
    EXPECT_EQ(device->driver(), "dummy");
    EXPECT_TRUE(device->isDevice());
    auto clip = ConstantClip(1.f);
    AudioSystem::Get().SetBackend(std::move(device));
    AudioSource* s = NewSource();
    s->clip = clip;
    s->loop = true;
    s->Play();

    // `device` was moved from, so the backend is fetched again from its new owner; the cast holds
    // because that same object was just installed.
    auto* sdl = static_cast<SdlAudioBackend*>(&AudioSystem::Get().backend());
    // The callback runs in real time, so the test has to wait for it; the deadline turns a dead
    // callback into a failure instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sdl->renderedFrames() < 4096 && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(sdl->renderedFrames(), 4096u) << "the audio callback never ran";
    // Closing waits for the callback and must not hang or race (ASan/TSan-clean).
    AudioSystem::Get().Shutdown();
    EXPECT_FALSE(AudioSystem::Get().backend().isDevice());
    EXPECT_TRUE(s->isPlaying()) << "losing the device does not stop the game's sounds";
}

TEST_F(SdlAudioTest, NoDeviceFallsBackToSilenceWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem::Get().Start(/*useDevice=*/true);
    EXPECT_STREQ(AudioSystem::Get().backend().name(), "null");
    // An assertion that stops the test, since the next line indexes the first entry.
    ASSERT_EQ(audioLines.size(), 1u);
    EXPECT_NE(audioLines[0].find("playing silently"), std::string::npos);
}

TEST_F(SdlAudioTest, HeadlessStartNeverOpensADevice) {
    // The dummy driver is still selected and could open, so the null backend here comes from the
    // flag alone.
    AudioSystem::Get().Start(/*useDevice=*/false);
    EXPECT_STREQ(AudioSystem::Get().backend().name(), "null");
    EXPECT_TRUE(audioLines.empty());
}

}  // namespace
}  // namespace engine::test
