// Mixer groups: decibel maths, exposed parameters, routing down the group tree.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

// Follows a group volume from the decibel formula, through a mixer's named parameters and its
// group tree, to the gain of a playing voice. The plain tests work on mixers of their own, built
// by default, from a file or from inline JSON. The fixture tests use the mixer held by the audio
// system: they write parameters, run a frame so that a new snapshot is published, then read the
// voice gains from it. That order matters, because a voice shows a parameter change only after the
// next frame.
TEST(Decibels, GainIsTenToTheDbOverTwenty) {
    const std::pair<float, float> cases[] = {
        {0.f, 1.f},           {-6.0206f, 0.5f}, {6.0206f, 2.f},
        {-20.f, 0.1f},        {20.f, 10.f},     {40.f, 10.f},  // clamped at +20 dB
        {-79.9f, 1.0116e-4f}, {-80.f, 0.f},                    // the silence floor
        {-120.f, 0.f},                                         // a switched-off group
    };
    // The tolerance has a relative part for gains from 1e-4 to 10 and a small absolute part for an
    // expected 0. At -80 dB the formula alone would give 1e-4, a thousand times the 1e-7 allowed,
    // so the row passes only if the floor cuts to silence.
    for (auto [db, gain] : cases) EXPECT_NEAR(DecibelsToGain(db), gain, gain * 1e-3f + 1e-7f) << db << " dB";
    // NaN fails every comparison, so a clamp built on comparisons alone could let it through into
    // the mix; it has to come out as silence.
    EXPECT_EQ(DecibelsToGain(std::nanf("")), 0.f);
    EXPECT_NEAR(GainToDecibels(0.5f), -6.0206f, 1e-3f);
    // The logarithm of 0 is minus infinity, so zero gain has to land exactly on the floor value.
    EXPECT_EQ(GainToDecibels(0.f), kSilenceDb);
}

TEST(AudioMixer, ExposedParametersStoreWhatIsWrittenAndRefuseUnknownNames) {
    auto mixer = AudioMixer::CreateDefault();
    // GetFloat returns an optional, and an empty one never equals 0.f, so this also proves that
    // the name is exposed.
    EXPECT_EQ(mixer->GetFloat("BgMusicVolume"), 0.f);
    // The audio manager writes 20*log10(0 + 1e-6) = -120 dB for a switched-off group.
    EXPECT_TRUE(mixer->SetFloat("BgMusicVolume", -120.f));
    EXPECT_EQ(mixer->GetFloat("BgMusicVolume"), -120.f);
    // The parameter keeps -120 as written, while the gain derived from it is exactly 0 and not the
    // 1e-6 of the plain formula.
    EXPECT_EQ(mixer->FindGroup("BgMusic")->gain(), 0.f);
    EXPECT_TRUE(mixer->ClearFloat("BgMusicVolume"));
    // Clearing puts the parameter back to 0 dB and leaves it exposed.
    EXPECT_EQ(mixer->GetFloat("BgMusicVolume"), 0.f);

    EXPECT_FALSE(mixer->SetFloat("MusicVolume", 0.f));
    // This name exists, so the refusal is due to the NaN alone.
    EXPECT_FALSE(mixer->SetFloat("SfxVolume", std::nanf("")));
    EXPECT_FALSE(mixer->GetFloat("MusicVolume").has_value());
    EXPECT_FALSE(mixer->ClearFloat("MusicVolume"));
}

TEST(AudioMixer, GroupsAreFoundByNameOrPathAndMatchedBySubPath) {
    auto mixer = AudioMixer::CreateDefault();
    EXPECT_EQ(mixer->FindGroup("Sfx")->path(), "Master/Sfx");
    EXPECT_EQ(mixer->FindGroup("Master/Sfx"), mixer->FindGroup("Sfx"));
    // "Music" is only the tail of "BgMusic", and lookups compare whole names.
    EXPECT_EQ(mixer->FindGroup("Music"), nullptr);
    std::vector<std::string> names;
    for (auto& g : mixer->FindMatchingGroups("Master")) names.push_back(g->name());
    // "Master" is part of each group's path, so the whole tree matches. Comparing vectors also
    // fixes the order: the parent first, then its children.
    EXPECT_EQ(names, (std::vector<std::string>{"Master", "BgMusic", "Sfx"}));
    ASSERT_EQ(mixer->FindMatchingGroups("Sfx").size(), 1u);
    EXPECT_TRUE(mixer->FindMatchingGroups("Mast").empty()) << "a sub-path matches whole names only";
}

TEST(AudioMixer, ContentMixerFileDescribesTheDefaultTree) {
    auto mixer = AudioMixer::LoadFile(std::string(OBBY_SOURCE_DIR) + "/content/Audio/mixer.json");
    ASSERT_TRUE(mixer);
    auto reference = AudioMixer::CreateDefault();
    // Equal counts catch an extra group in the file, which the lookups by name below would not
    // notice.
    ASSERT_EQ(mixer->groupCount(), reference->groupCount());
    for (const char* name : {"Master", "BgMusic", "Sfx"})
        EXPECT_EQ(mixer->FindGroup(name)->path(), reference->FindGroup(name)->path());
    for (const char* p : {"MasterVolume", "BgMusicVolume", "SfxVolume"})
        EXPECT_TRUE(mixer->GetFloat(p).has_value()) << p;
}

TEST(AudioMixer, BadJsonFieldsAreReportedAndSkipped) {
    const auto json = nlohmann::json::parse(R"({"groups": [
        {"name": "Master", "parameter": "MasterVolume"},
        {"parent": "Master"},
        {"name": "Sfx", "parent": "Nowhere"},
        {"name": "Music", "parent": "Master", "parameter": "MasterVolume", "volume": "loud"},
        {"name": "Master"}
    ]})");
    std::vector<std::string> errors;
    auto mixer = AudioMixer::FromJson(json, "mixer.json", &errors);
    ASSERT_TRUE(mixer);
    // Master and Music remain. Entry 3 loses its bad parameter and volume but is still a group,
    // whereas entries 1, 2 and 4 are dropped whole for a missing name, an unknown parent and a
    // repeated name.
    EXPECT_EQ(mixer->groupCount(), 2u);
    // Messages follow the order of the entries, and within entry 3 the parameter comes before the
    // volume. A parent has to be listed before its children, as the wording for entry 2 says.
    const std::vector<std::string> expected = {
        "mixer.json: groups[1]: field \"name\": missing or not a non-empty string",
        "mixer.json: groups[2]: field \"parent\": \"Nowhere\" is not a group defined above",
        "mixer.json: groups[3]: field \"parameter\": \"MasterVolume\" is exposed twice",
        "mixer.json: groups[3]: field \"volume\": expected a number of decibels",
        "mixer.json: groups[4]: field \"name\": group \"Master\" is defined twice",
    };
    EXPECT_EQ(errors, expected);
    // Without a group list there is nothing to build, so the result is null instead of a partial
    // mixer. The errors vector is reused, hence the look at its last message only.
    EXPECT_EQ(AudioMixer::FromJson(nlohmann::json::parse("[1]"), "x.json", &errors), nullptr);
    EXPECT_EQ(errors.back(), "x.json: field \"groups\": missing or not an array");
}

class MixerRoutingTest : public AudioTest {};

TEST_F(MixerRoutingTest, GroupsMultiplyDownTheTreeAndASwitchedOffGroupSilencesOnlyItsBranch) {
    // Two separate clip objects are needed because VoiceOf finds a voice by its clip pointer; with
    // a shared clip both lookups would return the same voice.
    auto musicClip = ConstantClip(1.f), sfxClip = ConstantClip(1.f);
    AudioSource* music = NewSource("music");
    ASSERT_TRUE(music->SetOutputGroup("BgMusic"));
    music->clip = musicClip;
    music->loop = true;
    AudioSource* sfx = NewSource("sfx");
    ASSERT_TRUE(sfx->SetOutputGroup("Sfx"));
    sfx->clip = sfxClip;
    sfx->volume = 0.8f;
    music->Play();
    sfx->Play();

    struct Case {
        float masterDb, musicDb, sfxDb;
        float musicGain, sfxGain;
    };
    // Expected gain is the source volume times each group gain up to the root. In the third row
    // effects get 0.8 * 0.1 * 1 = 0.08 and music gets 1 * 0.5 * 1 = 0.5.
    const Case cases[] = {
        {0, 0, 0, 1.f, 0.8f},
        {-6.0206f, 0, 0, 0.5f, 0.4f},  // master halves both branches
        {0, -6.0206f, -20, 0.5f, 0.08f},
        {-6.0206f, -6.0206f, 0, 0.25f, 0.4f},  // nested: the product of the chain
        {0, -120, 0, 0.f, 0.8f},               // music switched off, effects untouched
        {-120, 0, 0, 0.f, 0.f},                // master off silences everything
    };
    auto& mixer = *AudioSystem::Get().mixer();
    for (const Case& c : cases) {
        mixer.SetFloat("MasterVolume", c.masterDb);
        mixer.SetFloat("BgMusicVolume", c.musicDb);
        mixer.SetFloat("SfxVolume", c.sfxDb);
        Frames(1);
        // A voice at gain 0 must still be in the snapshot, so the rows with a switched-off group
        // check this as well as guarding the reads below.
        ASSERT_TRUE(VoiceOf(musicClip) && VoiceOf(sfxClip));
        EXPECT_NEAR(VoiceOf(musicClip)->gainLeft, c.musicGain, 1e-4f) << c.masterDb << "/" << c.musicDb;
        EXPECT_NEAR(VoiceOf(musicClip)->gainRight, c.musicGain, 1e-4f);
        EXPECT_NEAR(VoiceOf(sfxClip)->gainLeft, c.sfxGain, 1e-4f) << c.masterDb << "/" << c.sfxDb;
    }
    EXPECT_TRUE(music->isPlaying()) << "a silent group still plays (positions advance)";
}

TEST_F(MixerRoutingTest, RenderedSamplesCarryTheGroupGain) {
    auto clip = ConstantClip(1.f, 0.5f);
    AudioSource* sfx = NewSource();
    sfx->SetOutputGroup("Sfx");
    sfx->clip = clip;
    sfx->Play();
    // Set after Play, so the group gain must be taken up when the frame is published and not fixed
    // when playback starts.
    AudioSystem::Get().mixer()->SetFloat("SfxVolume", -6.0206f);
    Frames(1);
    std::vector<float> out = null->Render(64);
    // Samples are interleaved left and right, so these two are the last of the 64 frames, where a
    // gain ramp across the buffer would have finished. The clip level 0.5 times the group gain 0.5
    // gives 0.25.
    EXPECT_NEAR(out[2 * 63], 0.25f, 1e-4f);
    EXPECT_NEAR(out[2 * 63 + 1], 0.25f, 1e-4f);
}

TEST_F(MixerRoutingTest, DeeperCustomTreesRouteThroughEveryLevel) {
    auto mixer = AudioMixer::CreateDefault();
    auto steps = mixer->AddGroup("Footsteps", mixer->FindGroup("Sfx"), "FootstepsVolume");
    // The system shares this mixer and does not copy it: the parameters written below through the
    // local pointer still reach the voice.
    AudioSystem::Get().SetMixer(mixer);
    EXPECT_EQ(steps->path(), "Master/Sfx/Footsteps");
    mixer->SetFloat("MasterVolume", -6.0206f);
    mixer->SetFloat("SfxVolume", -6.0206f);
    mixer->SetFloat("FootstepsVolume", -6.0206f);
    // Three levels at half gain each: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_NEAR(steps->EffectiveGain(), 0.125f, 1e-4f);

    auto clip = ConstantClip(1.f);
    AudioSource* s = NewSource();
    s->SetOutputGroupName("Footsteps");
    EXPECT_EQ(s->outputGroupName(), "Footsteps");
    s->clip = clip;
    s->Play();
    Frames(1);
    ASSERT_TRUE(VoiceOf(clip));
    EXPECT_NEAR(VoiceOf(clip)->gainLeft, 0.125f, 1e-4f);

    EXPECT_FALSE(s->SetOutputGroup("Ambience"));
    // The fixture collects every log line above or below Info, so a count of 1 also shows that the
    // routing before this logged no problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\"Ambience\""), std::string::npos);
    EXPECT_EQ(s->outputGroupName(), "Footsteps") << "a failed lookup keeps the old group";
}

}  // namespace
}  // namespace engine::test
