// Haptic presets: their patterns, timed pulses in real time, and the log-only path when no
// device is there (as in CI).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Written out by hand: a preset that is not added here is skipped by the pattern checks below.
const HapticPreset kAll[] = {HapticPreset::Selection,   HapticPreset::Success,     HapticPreset::Warning,
                             HapticPreset::Failure,     HapticPreset::LightImpact, HapticPreset::MediumImpact,
                             HapticPreset::HeavyImpact, HapticPreset::RigidImpact, HapticPreset::SoftImpact};

TEST(HapticsPresets, EveryPresetIsAShortSaneTimedPattern) {
    for (HapticPreset p : kAll) {
        const auto& pattern = Haptics::Pattern(p);
        // Must be an ASSERT, since front() on an empty pattern is undefined.
        ASSERT_FALSE(pattern.empty()) << Haptics::PresetName(p);
        EXPECT_EQ(pattern.front().delay, 0.f) << Haptics::PresetName(p) << " starts at once";
        for (size_t i = 0; i < pattern.size(); ++i) {
            EXPECT_GT(pattern[i].strength, 0.f);
            EXPECT_LE(pattern[i].strength, 1.f);
            EXPECT_GT(pattern[i].durationMs, 0);
            EXPECT_LE(pattern[i].durationMs, 100) << "impulses, not buzzes";
            // Delays must rise strictly, so two pulses of one pattern can never fall due at the
            // same moment.
            if (i > 0) {
                EXPECT_GT(pattern[i].delay, pattern[i - 1].delay);
            }
        }
    }
    EXPECT_STREQ(Haptics::PresetName(HapticPreset::SoftImpact), "SoftImpact");
    // Light, medium and heavy impacts grow in strength.
    EXPECT_LT(Haptics::Pattern(HapticPreset::LightImpact)[0].strength,
              Haptics::Pattern(HapticPreset::MediumImpact)[0].strength);
    EXPECT_LT(Haptics::Pattern(HapticPreset::MediumImpact)[0].strength,
              Haptics::Pattern(HapticPreset::HeavyImpact)[0].strength);
}

// History is static and is cleared before each test, so counts start at zero. Only lines that
// begin with "Haptics:" are kept, which lets a test compare `logged` exactly whatever else the
// engine logs.
class HapticsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Haptics::ClearHistory();
        lines = Log::OnLine().Subscribe([this](LogLevel, std::string_view line) {
            if (line.rfind("Haptics:", 0) == 0) logged.emplace_back(line);
        });
    }
    void TearDown() override {
        // Drops pulses still waiting, so that a pattern started by one test cannot play into the
        // next.
        Haptics::Shutdown();
        SceneTest::TearDown();
    }
    std::vector<std::string> logged;
    Connection lines;
};

TEST_F(HapticsTest, WithoutADeviceImpulsesAreLoggedAndRecorded) {
    // The expected output and log text below hold only on the path without a device, so the test
    // stops here if one is found.
    ASSERT_FALSE(Haptics::isSupported()) << "no vibration device in CI";
    Haptics::Play(HapticPreset::SoftImpact);
    ASSERT_EQ(Haptics::history().size(), 1u);
    EXPECT_EQ(Haptics::history()[0].preset, HapticPreset::SoftImpact);
    EXPECT_EQ(Haptics::history()[0].output, "log");
    EXPECT_EQ(logged, std::vector<std::string>{"Haptics: SoftImpact (no vibration device)"});
}

TEST_F(HapticsTest, LaterPulsesPlayOnRealTimeEvenWhilePaused) {
    // Scaled time now stands still, so the later pulses can come due only by unscaled time.
    Time::SetTimeScale(0.f);
    Haptics::Play(HapticPreset::Failure);
    EXPECT_EQ(Haptics::history().size(), 1u) << "the first pulse plays at once";
    // A frame is 1/60 s: 5 frames end before the 0.1 s pulse, 7 frames pass it, and 13 frames pass
    // the one at 0.2 s.
    Frames(5);  // 0.083 s
    EXPECT_EQ(Haptics::history().size(), 1u);
    Frames(2);  // 0.117 s: the 0.1 s pulse
    EXPECT_EQ(Haptics::history().size(), 2u);
    Frames(6);  // 0.217 s: the 0.2 s pulse
    ASSERT_EQ(Haptics::history().size(), 3u);
    // History grows in pattern order, so entry 2 must carry the strength of pulse 2.
    EXPECT_FLOAT_EQ(Haptics::history()[2].pulse.strength,
                    Haptics::Pattern(HapticPreset::Failure)[2].strength);
}

TEST_F(HapticsTest, ShutdownDropsPulsesNotYetPlayed) {
    Haptics::Play(HapticPreset::Success);
    Haptics::Shutdown();
    // 20 frames are about 0.33 s. The test proves something only while Success has a second pulse
    // due within that time. The one entry left also shows that Shutdown keeps the history.
    Frames(20);
    EXPECT_EQ(Haptics::history().size(), 1u);
}

}  // namespace
}  // namespace engine::test
