// Haptic impulses only while the player allows vibration, and the switch's stored key.
#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"
#include "tests/toolkit/base/ToolkitTestSupport.h"
#include "toolkit/Audio/Vibrator.h"
#include "toolkit/Datas/PlayerDatas.h"

namespace OrvikExtension::test {
namespace {

// The haptics history is static and outlives a test, so it is cleared before each one.
class VibratorTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        engine::Haptics::ClearHistory();
    }
    // Reduces the history to its presets in order, so a test can compare the whole sequence and
    // notice an extra impulse as well as a missing one.
    std::vector<engine::HapticPreset> Played() const {
        std::vector<engine::HapticPreset> out;
        for (const auto& p : engine::Haptics::history()) out.push_back(p.preset);
        return out;
    }
};

TEST_F(VibratorTest, ImpulsesOnlyWhileVibrationIsAllowed) {
    using engine::HapticPreset;
    EXPECT_TRUE(PlayerDatas::CanVibrate()) << "on by default";
    Vibrator::SoftVibrate();
    Vibrator::MediumVibrate();
    EXPECT_EQ(Played(), (std::vector{HapticPreset::SoftImpact, HapticPreset::MediumImpact}));

    // Dropping the two allowed impulses leaves the history empty, so anything found in it below
    // was played with the switch off.
    engine::Haptics::ClearHistory();
    PlayerDatas::SetCanVibrate(false);
    EXPECT_EQ(engine::Prefs::GetInt("can_vibrate", -1), 0);
    Vibrator::SoftVibrate();
    Vibrator::MediumVibrate();
    EXPECT_TRUE(Played().empty()) << "death and checkpoints give no impulse with vibration off";
    Vibrator::Vibrate(HapticPreset::HeavyImpact);
    EXPECT_EQ(Played(), (std::vector{HapticPreset::HeavyImpact})) << "Vibrate ignores the switch";

    engine::Haptics::ClearHistory();
    PlayerDatas::SetCanVibrate(true);
    Vibrator::SoftVibrate();
    EXPECT_EQ(Played(), (std::vector{HapticPreset::SoftImpact}));
}

TEST_F(VibratorTest, TheSwitchIsReadFromTheStoreEachTime) {
    // Writes the key directly instead of calling PlayerDatas::SetCanVibrate. A value cached in
    // PlayerDatas would miss this change, and the impulse counts would come out wrong.
    engine::Prefs::SetInt("can_vibrate", 0);
    Vibrator::SoftVibrate();
    EXPECT_TRUE(Played().empty());
    engine::Prefs::SetInt("can_vibrate", 1);
    Vibrator::SoftVibrate();
    EXPECT_EQ(Played().size(), 1u);
}

}  // namespace
}  // namespace OrvikExtension::test
