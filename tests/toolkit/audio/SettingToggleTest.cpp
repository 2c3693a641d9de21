// The settings screen's switches: each opening shows the stored value on the toggle button,
// each press stores the new one (and the mixer or the vibration switch follows).
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "tests/toolkit/audio/AudioTestSupport.h"
#include "toolkit/Audio/AudioToggle.h"
#include "toolkit/Audio/VibrateToggler.h"
#include "toolkit/Datas/PlayerDatas.h"
#include "toolkit/Widgets/ToggleButton.h"

namespace OrvikExtension::Audio::test {
namespace {

using GUI::ToggleButton;
using Type = AudioMixerGroupType;

class SettingToggleTest : public AudioManagerTest {
protected:
    /// A switch object as a settings screen holds it: Button, ToggleButton and the switch `T`.
    template <class T, class Setup>
    T* MakeSwitch(Setup setup, const std::string& name = "switch") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<engine::ui::Button>();
        go->AddComponent<ToggleButton>();
        T* sw = go->AddComponent<T>();
        setup(*sw);
        go->SetActive(true);
        Frames(1);  // the toggle button wires its button when it starts
        return sw;
    }
    static ToggleButton* ButtonOf(engine::Component* c) { return c->GetComponent<ToggleButton>(); }
    static void Press(engine::Component* c) { c->GetComponent<engine::ui::Button>()->Press(); }
    /// Closes and opens the screen the switch is on.
    static void Reopen(engine::Component* c) {
        c->gameObject()->SetActive(false);
        c->gameObject()->SetActive(true);
    }
};

TEST_F(SettingToggleTest, AnAudioSwitchShowsTheStoredStateAndStoresEachPress) {
    OrvikAudioSettings::SetOn(Type::SFX, false);
    MakeManager();
    auto* sw = MakeSwitch<GUI::AudioToggle>([](GUI::AudioToggle& t) { t.mixerType = Type::SFX; });
    EXPECT_FALSE(ButtonOf(sw)->isActive) << "shows the stored off";

    Press(sw);
    EXPECT_TRUE(ButtonOf(sw)->isActive);
    EXPECT_TRUE(OrvikAudioSettings::IsOn(Type::SFX));
    EXPECT_EQ(engine::Prefs::GetInt("is_audio_on_SFX", -1), 1);
    EXPECT_NEAR(Db("SfxVolume"), ExpectedDb(1.0), 1e-4) << "the mixer follows at once";

    Press(sw);
    EXPECT_FALSE(OrvikAudioSettings::IsOn(Type::SFX));
    EXPECT_NEAR(Db("SfxVolume"), -120.0, 1e-3);
    EXPECT_TRUE(OrvikAudioSettings::IsOn(Type::BgMusic)) << "other groups keep their switches";

    OrvikAudioSettings::SetOn(Type::SFX, true);  // changed elsewhere while the screen is shut
    Reopen(sw);
    EXPECT_TRUE(ButtonOf(sw)->isActive) << "each opening shows the stored value";
}

TEST_F(SettingToggleTest, TheVibrationSwitchStoresAndAnnouncesEachPress) {
    std::vector<bool> announced;
    auto listening =
        PlayerDatas::OnChangeVibrateSettingCallback.Subscribe([&](bool on) { announced.push_back(on); });
    auto* sw = MakeSwitch<GUI::VibrateToggler>([](GUI::VibrateToggler&) {});
    EXPECT_TRUE(ButtonOf(sw)->isActive) << "vibration is on by default";
    EXPECT_TRUE(announced.empty()) << "showing the state stores nothing";

    Press(sw);
    EXPECT_FALSE(PlayerDatas::CanVibrate());
    EXPECT_EQ(engine::Prefs::GetInt("can_vibrate", -1), 0);
    Press(sw);
    EXPECT_TRUE(PlayerDatas::CanVibrate());
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));

    PlayerDatas::SetCanVibrate(false);
    Reopen(sw);
    EXPECT_FALSE(ButtonOf(sw)->isActive);
}

TEST_F(SettingToggleTest, ASwitchWithoutAToggleButtonSaysSoAndStoresNothing) {
    engine::GameObject* go = engine::GameObject::Create("Music switch");
    go->SetActive(false);
    go->AddComponent<GUI::AudioToggle>()->mixerType = Type::BgMusic;
    errors.clear();
    go->SetActive(true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Music switch'"), std::string::npos);
    EXPECT_NE(errors[0].find("ToggleButton"), std::string::npos);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(engine::Prefs::HasKey("is_audio_on_BgMusic"));
}

}  // namespace
}  // namespace OrvikExtension::Audio::test
