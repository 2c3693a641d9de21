// The audio manager as content: registered fields and defaults, and a scene object read from
// a template that plays through its clip path.
#include <filesystem>
#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"
#include "tests/toolkit/audio/AudioTestSupport.h"
#include "toolkit/Audio/AudioToggle.h"
#include "toolkit/Audio/ToolkitAudioTypes.h"
#include "toolkit/Widgets/ToggleButton.h"
#include "toolkit/Widgets/ToolkitGuiTypes.h"

namespace OrvikExtension::Audio::test {
namespace {

// Templates name their components only as strings in JSON, so the engine's and the toolkit's types
// have to be in the registry before a test loads one. The base SetUp runs first.
class AudioTypesTest : public AudioManagerTest {
protected:
    void SetUp() override {
        AudioManagerTest::SetUp();
        engine::RegisterAudioTypes();
        engine::ui::RegisterUiTypes();
        RegisterToolkitGuiTypes();
        RegisterToolkitAudioTypes();
    }
};

// Reads defaults from the registry without creating any object, so a field that is missing from
// the registration shows up here and not only when a template uses it.
TEST_F(AudioTypesTest, TheManagerAndItsPlayersAreRegisteredWithTheirDefaults) {
    auto& registry = engine::ComponentRegistry::Get();
    const engine::TypeInfo* manager = registry.Find("AudioManager");
    ASSERT_NE(manager, nullptr);
    const auto& defaults = manager->Defaults();
    EXPECT_EQ(defaults["defaultBGMusicVolume"], 1.0);
    EXPECT_EQ(defaults["defaultSfxVolume"], 1.0);
    EXPECT_TRUE(defaults.contains("audioItemPrefab"));
    EXPECT_TRUE(defaults.contains("buttonClickAudio"));
    ASSERT_NE(registry.Find("AudioItem"), nullptr);
    // Both switches must be concrete so that a template can create them. The "toggle" field
    // reaches them through their shared base.
    for (const char* name : {"AudioToggle", "VibrateToggler"}) {
        const engine::TypeInfo* type = registry.Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_FALSE(type->isAbstract());
        EXPECT_TRUE(type->Defaults().contains("toggle")) << "inherited from SettingToggle";
    }
    // An enum field's default is kept as the name, not the number, which is also how the templates
    // below write it ("BgMusic").
    EXPECT_EQ(registry.Find("AudioToggle")->Defaults()["mixerType"], "Master");
    const engine::EnumInfo* types = registry.FindEnum(typeid(AudioMixerGroupType));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(*types->NameOf(static_cast<int>(AudioMixerGroupType::SFX)), "SFX");
    EXPECT_EQ(*types->NameOf(static_cast<int>(AudioMixerGroupType::BgMusic)), "BgMusic");
}

TEST_F(AudioTypesTest, AManagerFromATemplatePlaysItsPlayersAndClickClip) {
    // mkdtemp overwrites the six X characters in place, so the string must be writable and the
    // root path is taken from it only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "obby-audio-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "Prefabs");
    std::filesystem::create_directories(root / "Audio");
    // The store is rooted in the temporary directory, so the clip has to exist there for
    // "Audio/click" to resolve.
    std::filesystem::copy_file(std::filesystem::path(OBBY_SOURCE_DIR) / "content/Audio/click.wav",
                               root / "Audio/click.wav");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the store reads it. The volume of 0.5 differs from 1 on purpose: the later check for
    // full volume then proves that playing sets it.
    std::ofstream(root / "Prefabs/AudioItem.json") << R"({
        "components": [{"type": "AudioSource", "playOnAwake": false, "volume": 0.5},
                       {"type": "AudioItem"}]
    })";
    std::ofstream(root / "Prefabs/MusicSwitch.json") << R"({
        "components": [{"type": "Button"}, {"type": "ToggleButton"},
                       {"type": "AudioToggle", "mixerType": "BgMusic"}]
    })";
    // Paths are relative to the store's root and carry no extension: "Prefabs/AudioItem" finds
    // AudioItem.json and "Audio/click" finds click.wav.
    std::ofstream(root / "Prefabs/Audio.json") << R"({
        "name": "Audio Manager",
        "components": [{"type": "AudioManager", "audioItemPrefab": "Prefabs/AudioItem",
                        "defaultBGMusicVolume": 0.6, "buttonClickAudio": "Audio/click"}]
    })";
    {
        // The store lives in its own scope so that it is gone before its directory is removed.
        engine::ResourceStore store(root.string());
        engine::GameObject* original = store.LoadTemplate("Prefabs/Audio");
        ASSERT_NE(original, nullptr);
        engine::Instantiate(original);
        Frames(1);
        AudioManager* manager = AudioManager::Ins();
        ASSERT_NE(manager, nullptr);
        EXPECT_FLOAT_EQ(manager->defaultBGMusicVolume, 0.6f);
        EXPECT_NEAR(Db("BgMusicVolume"), ExpectedDb(0.6), 1e-4);
        ASSERT_TRUE(manager->buttonClickAudio);
        manager->PlayButtonClickSFX();
        ASSERT_EQ(manager->CreatedAudioItemCount(), 1);
        // The manager had no players before the click, so the one just created is its first child.
        AudioItem* item = manager->transform()->GetChild(0)->gameObject()->GetComponent<AudioItem>();
        EXPECT_TRUE(item->IsPlaying());
        EXPECT_FLOAT_EQ(item->Source()->volume, 1.f) << "a one-shot plays at full volume";
        EXPECT_EQ(item->Source()->clip, manager->buttonClickAudio);

        engine::GameObject* musicSwitch = engine::Instantiate(store.LoadTemplate("Prefabs/MusicSwitch"));
        ASSERT_NE(musicSwitch, nullptr);
        EXPECT_EQ(musicSwitch->GetComponent<GUI::AudioToggle>()->mixerType, AudioMixerGroupType::BgMusic);
        Frames(1);
        // Nothing has been stored for music yet, so the switch comes up on, and the single press
        // below turns it off.
        EXPECT_TRUE(musicSwitch->GetComponent<GUI::ToggleButton>()->isActive);
        musicSwitch->GetComponent<engine::ui::Button>()->Press();
        EXPECT_FALSE(OrvikAudioSettings::IsOn(AudioMixerGroupType::BgMusic));
        // Switched off, the group sits at -120 dB whatever the manager's default volume of 0.6
        // says.
        EXPECT_NEAR(Db("BgMusicVolume"), -120.0, 1e-3);
        engine::Object::Destroy(musicSwitch);
        // The frame after the two Destroy calls lets them take effect while the store that
        // supplied the templates and the clip still exists.
        engine::Object::Destroy(manager->gameObject());
        Frames(1);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // With an error code remove_all does not throw on a file system error, so a failed clean-up
    // cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

}  // namespace
}  // namespace OrvikExtension::Audio::test
