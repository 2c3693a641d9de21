// The stored audio switches and volumes, and the mixer volumes the audio manager writes from
// them: keys and defaults, read back after a restart, decibels of on, off and set volumes.
#include "engine/platform/Prefs.h"
#include "tests/toolkit/audio/AudioTestSupport.h"
#include "toolkit/Audio/AudioUltilities.h"

namespace OrvikExtension::Audio::test {
namespace {

using engine::Prefs;
using Type = AudioMixerGroupType;
using AudioSettingsTest = AudioManagerTest;

TEST_F(AudioSettingsTest, MixerNamesPerType) {
    struct Case {
        Type type;
        const char* group;
        const char* parameter;
        // Group name and type name differ for effects, "Sfx" against "SFX". The mixer is addressed
        // by the first and the stored keys end in the second, so the two spellings must not be
        // merged.
        const char* typeName;
    };
    const Case cases[] = {
        {Type::Master, "Master", "MasterVolume", "Master"},
        {Type::BgMusic, "BgMusic", "BgMusicVolume", "BgMusic"},
        {Type::SFX, "Sfx", "SfxVolume", "SFX"},
        {static_cast<Type>(7), "Sfx", "SfxVolume", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        EXPECT_EQ(AudioUltilities::GetMixerGroupName(c.type), c.group);
        EXPECT_EQ(AudioUltilities::GetVolumeParameter(c.type), c.parameter);
        EXPECT_EQ(AudioMixerGroupTypeName(c.type), c.typeName);
    }
}

TEST_F(AudioSettingsTest, DecibelsFollowTwentyLogTenOfTheVolumePlusAMillionth) {
    const float volumes[] = {1.f, 0.5f, 0.25f, 0.1f, 0.001f, 0.f};
    for (float v : volumes) EXPECT_NEAR(AudioUltilities::GetDbValue(v), ExpectedDb(v), 1e-4) << v;
    // The added millionth keeps the logarithm finite: 20 x log10(0.000001) = -120.
    EXPECT_NEAR(AudioUltilities::GetDbValue(0.f), -120.f, 1e-3f);
    EXPECT_NEAR(AudioUltilities::GetDbValue(1.f), 0.f, 1e-4f);
    // Without a lower limit this would be the logarithm of a negative number, which is NaN. The
    // volume is taken as 0 instead, and so is a NaN volume on the next line.
    EXPECT_NEAR(AudioUltilities::GetDbValue(-0.5f), -120.f, 1e-3f) << "a bad volume silences, never NaN";
    EXPECT_NEAR(AudioUltilities::GetDbValue(std::nanf("")), -120.f, 1e-3f);
}

TEST_F(AudioSettingsTest, AFreshInstallHasEveryGroupOnAtItsDefaults) {
    EXPECT_TRUE(OrvikAudioSettings::IsOn(Type::Master));
    EXPECT_TRUE(OrvikAudioSettings::IsOn(Type::BgMusic));
    EXPECT_TRUE(OrvikAudioSettings::IsOn(Type::SFX));
    EXPECT_FLOAT_EQ(OrvikAudioSettings::GetVolumn(Type::Master), 1.f);
    // One entry per type. The fixture empties the list, and the read above, made with no manager
    // present, filled it with 1.
    EXPECT_EQ(OrvikAudioSettings::defaultVolums, (std::vector<float>{1.f, 1.f, 1.f}))
        << "filled on first use";

    // Starting the manager replaces the music and effects defaults with its own fields; the master
    // stays at 1.
    MakeManager([](AudioManager& m) {
        m.defaultBGMusicVolume = 0.8f;
        m.defaultSfxVolume = 0.5f;
    });
    EXPECT_FLOAT_EQ(OrvikAudioSettings::GetVolumn(Type::Master), 1.f);
    EXPECT_FLOAT_EQ(OrvikAudioSettings::GetVolumn(Type::BgMusic), 0.8f);
    EXPECT_FLOAT_EQ(OrvikAudioSettings::GetVolumn(Type::SFX), 0.5f);
    EXPECT_NEAR(Db("MasterVolume"), ExpectedDb(1.0), 1e-4);
    EXPECT_NEAR(Db("BgMusicVolume"), ExpectedDb(0.8), 1e-4);
    EXPECT_NEAR(Db("SfxVolume"), ExpectedDb(0.5), 1e-4);
    // Reading a default leaves no entry behind, so a later change of the default still reaches
    // anyone who never chose a volume.
    EXPECT_TRUE(Prefs::AllEntries().empty()) << "defaults are not written to the store";
}

TEST_F(AudioSettingsTest, ChoicesAreStoredUnderTheirKeysAndReadBackAfterARestart) {
    OrvikAudioSettings::SetOn(Type::SFX, false);
    OrvikAudioSettings::SetVolumn(Type::BgMusic, 0.3f);
    OrvikAudioSettings::Toggle(Type::Master);
    // The fallback of -1 tells a stored 0 from a missing key. The keys, with the spelling
    // "volumn", are the saved format: renaming one would lose the choices stored under it.
    EXPECT_EQ(Prefs::GetInt("is_audio_on_SFX", -1), 0);
    EXPECT_EQ(Prefs::GetInt("is_audio_on_Master", -1), 0);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("audio_volumn_BgMusic", -1.f), 0.3f);
    EXPECT_FALSE(Prefs::HasKey("is_audio_on_BgMusic"));

    // From here on, values have to come from what was saved, not from memory.
    RestartStore();
    EXPECT_FALSE(OrvikAudioSettings::IsOn(Type::SFX));
    EXPECT_FALSE(OrvikAudioSettings::IsOn(Type::Master));
    EXPECT_TRUE(OrvikAudioSettings::IsOn(Type::BgMusic));
    EXPECT_FLOAT_EQ(OrvikAudioSettings::GetVolumn(Type::BgMusic), 0.3f);
    // No effects volume was ever stored. The 0 comes from the switch, which GetVolumn checks
    // before the volume.
    EXPECT_FLOAT_EQ(OrvikAudioSettings::GetVolumn(Type::SFX), 0.f) << "switched off reads 0";
    OrvikAudioSettings::Toggle(Type::Master);
    EXPECT_TRUE(OrvikAudioSettings::IsOn(Type::Master));

    // A stored switch is a bool as an int: only 1 reads as on.
    Prefs::SetInt("is_audio_on_BgMusic", 2);
    EXPECT_FALSE(OrvikAudioSettings::IsOn(Type::BgMusic));
}

TEST_F(AudioSettingsTest, EveryChangeRaisesItsEventAfterStoring) {
    engine::test::CallLog log;
    // The callbacks read the settings back instead of logging an argument, so raising the event
    // before storing would log the old value. The returned handles are kept until the test ends
    // and, declared after the log, are released before it.
    auto state = OrvikAudioSettings::OnChangeAudioState.Subscribe([&](Type t) {
        log.push_back("state " + AudioMixerGroupTypeName(t) + (OrvikAudioSettings::IsOn(t) ? " on" : " off"));
    });
    auto volume = OrvikAudioSettings::OnChangeAudioVolumn.Subscribe([&](Type t) {
        log.push_back("volume " + AudioMixerGroupTypeName(t) + " " +
                      std::to_string(static_cast<int>(OrvikAudioSettings::GetVolumn(t) * 100)));
    });
    OrvikAudioSettings::SetOn(Type::BgMusic, false);
    OrvikAudioSettings::Toggle(Type::BgMusic);
    // 0.25 is exact in binary, so the cast to int gives 25 with nothing cut off.
    OrvikAudioSettings::SetVolumn(Type::SFX, 0.25f);
    EXPECT_EQ(log, (engine::test::CallLog{"state BgMusic off", "state BgMusic on", "volume SFX 25"}));
}

TEST_F(AudioSettingsTest, TheMixerFollowsEverySwitchAndVolume) {
    OrvikAudioSettings::SetVolumn(Type::SFX, 0.4f);  // stored before the manager starts
    MakeManager();
    EXPECT_NEAR(Db("SfxVolume"), ExpectedDb(0.4), 1e-4);

    struct Step {
        const char* name;
        // A plain function pointer, so the steps capture nothing and reach the manager only
        // through the static settings and their events.
        void (*change)();
        const char* parameter;
        double expectedDb;
    };
    // The steps build on one another and must stay in this order: the music is set to 0.7,
    // switched off, set to 0.9 while off, and comes back at 0.9. This shows that a volume is
    // stored while its group is off but does not reach the mixer until the group is on.
    const Step steps[] = {
        {"effects at 0.5", [] { OrvikAudioSettings::SetVolumn(Type::SFX, 0.5f); }, "SfxVolume",
         ExpectedDb(0.5)},
        {"effects at 0", [] { OrvikAudioSettings::SetVolumn(Type::SFX, 0.f); }, "SfxVolume", -120.0},
        {"effects at 1", [] { OrvikAudioSettings::SetVolumn(Type::SFX, 1.f); }, "SfxVolume", ExpectedDb(1.0)},
        {"music at 0.7", [] { OrvikAudioSettings::SetVolumn(Type::BgMusic, 0.7f); }, "BgMusicVolume",
         ExpectedDb(0.7)},
        {"music off: -120 whatever is stored", [] { OrvikAudioSettings::SetOn(Type::BgMusic, false); },
         "BgMusicVolume", -120.0},
        {"music volume set while off", [] { OrvikAudioSettings::SetVolumn(Type::BgMusic, 0.9f); },
         "BgMusicVolume", -120.0},
        {"music on again: its stored volume", [] { OrvikAudioSettings::SetOn(Type::BgMusic, true); },
         "BgMusicVolume", ExpectedDb(0.9)},
        {"master off", [] { OrvikAudioSettings::SetOn(Type::Master, false); }, "MasterVolume", -120.0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        EXPECT_NEAR(Db(s.parameter), s.expectedDb, 1e-3);
    }
    // The master switch silences everything through the mixer; the groups keep their own.
    EXPECT_TRUE(OrvikAudioSettings::IsOn(Type::SFX));
    EXPECT_TRUE(OrvikAudioSettings::IsOn(Type::BgMusic));
    // Still the 1.0 from the third step: switching the master off writes only the master's own
    // parameter.
    EXPECT_NEAR(Db("SfxVolume"), ExpectedDb(1.0), 1e-3);
    // Both groups sit below the master, so its gain is part of theirs. By itself -120 dB is a
    // factor of 0.000001; the exact 0 means the mixer treats so low a level as full silence.
    EXPECT_EQ(mixer->FindGroup("Sfx")->EffectiveGain(), 0.f);
    EXPECT_EQ(mixer->FindGroup("BgMusic")->EffectiveGain(), 0.f);
}

TEST_F(AudioSettingsTest, SwitchingAGroupLogsAndFollowsOnlyWhileTheManagerLives) {
    AudioManager* manager = MakeManager();
    // Drops what was logged at start-up, so the count below covers this one switch only.
    lines.clear();
    OrvikAudioSettings::SetOn(Type::SFX, false);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "OnChange audio state"), 1);
    engine::Object::Destroy(manager->gameObject());
    Frames(1);
    // The settings are static and still raise the event, and the mixer is held by the fixture. A
    // handler that was still subscribed would therefore bring the level back to about 0 dB.
    OrvikAudioSettings::SetOn(Type::SFX, true);
    EXPECT_NEAR(Db("SfxVolume"), -120.0, 1e-3) << "a destroyed manager no longer listens";
    EXPECT_EQ(AudioManager::Ins(), nullptr);
}

TEST_F(AudioSettingsTest, SetMixerVolumeByTypeOrParameterName) {
    AudioManager* manager = MakeManager();
    manager->SetMixerVolume(Type::BgMusic, 0.5f);
    EXPECT_NEAR(Db("BgMusicVolume"), ExpectedDb(0.5), 1e-4);
    // This overload takes the mixer parameter's name, not the group's, and converts the volume to
    // decibels in the same way.
    manager->SetMixerVolume("MasterVolume", 0.25f);
    EXPECT_NEAR(Db("MasterVolume"), ExpectedDb(0.25), 1e-4);
    // 9 is no declared type and falls back to the effects parameter, like the 7 in the names test.
    manager->SetMixerVolume(static_cast<Type>(9), 0.f);
    EXPECT_NEAR(Db("SfxVolume"), -120.0, 1e-3) << "any other type is the effects group";
}

}  // namespace
}  // namespace OrvikExtension::Audio::test
