// Audio types in content: sources in templates, clips by resource path, the mixer file check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/WavFile.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

// Builds a small content folder on disk and loads or validates it, so audio sources, clips and the
// mixer file are tested through real files. SetUp registers the audio types and leaves one valid
// beep clip in the folder; each test adds its own files, then hands the folder to a ResourceStore
// or the ContentValidator. Tests of faulty content search the inherited `problems` for text naming
// the culprit.
class AudioContentTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        RegisterAudioTypes();
        // One folder per test: ctest runs the cases in parallel processes.
        root =
            std::filesystem::path(OBBY_BINARY_DIR) /
            (std::string("audio_content_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Audio");
        std::filesystem::create_directories(root / "Prefabs");
        PcmAudio beep;
        beep.sampleRate = 24000;
        // 12000 samples at 24000 Hz last 0.5 s, the length the template test expects of the loaded
        // clip.
        beep.samples.assign(12000, 0.25f);
        Write("Audio/beep.wav", EncodeWav16(beep));
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        AudioTest::TearDown();
    }
    // The temporary stream closes the file by the end of the statement, so the next line can read
    // it. Binary mode keeps WAV bytes unchanged. The folder in `path` must already exist.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root / path, std::ios::binary) << text;
    }
    std::filesystem::path root;
};

TEST_F(AudioContentTest, TemplatesCarrySourcesWithClipsGroupsAndRolloff) {
    Write("Prefabs/Speaker.json",
          R"({"components": [{"type": "AudioSource", "clip": "Audio/beep", "volume": 0.5,
        "loop": true, "playOnAwake": false, "spatialBlend": 1, "rolloffMode": "Linear", "maxDistance": 20,
        "outputAudioMixerGroup": "Sfx"}]})");
    ResourceStore store(root.string());
    GameObject* speaker = store.LoadTemplate("Prefabs/Speaker");
    ASSERT_TRUE(speaker);
    EXPECT_EQ(store.errorCount(), 0);
    auto* source = speaker->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->name(), "beep");
    EXPECT_NEAR(source->clip->length(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_EQ(source->outputAudioMixerGroup, AudioSystem::Get().mixer()->FindGroup("Sfx"));

    // The same path gives the same shared clip (its instance id keys the audio manager's tables).
    auto again = std::dynamic_pointer_cast<AudioClip>(store.LoadAsset("Audio/beep"));
    EXPECT_EQ(again, source->clip);
    store.Clear();
}

TEST_F(AudioContentTest, BrokenClipsAndUnknownFieldsAreContentErrors) {
    // The RIFF and WAVE tags are in place, but the four bytes after them are too few for an 8-byte
    // chunk header.
    Write("Audio/broken.wav", "RIFF....WAVEjunk");
    Write(
        "Prefabs/Bad.json",
        R"({"components": [{"type": "AudioSource", "clip": "Audio/broken", "rolloffMode": "Exponential"}]})");
    ResourceStore store(root.string());
    store.LoadTemplate("Prefabs/Bad");
    // Both the clip and the rolloff mode are bad. The bound is a minimum, so extra reports of the
    // same faults are allowed.
    EXPECT_GE(store.errorCount(), 2);
    bool namedClip = false;
    for (const std::string& p : problems) namedClip = namedClip || p.find("broken") != std::string::npos;
    EXPECT_TRUE(namedClip);
    store.Clear();
}

TEST_F(AudioContentTest, ValidatorChecksTheMixerFile) {
    // Sfx is groups[1], counting from zero, and its parent matches no group in the list.
    Write("Audio/mixer.json", R"({"groups": [{"name": "Master"}, {"name": "Sfx", "parent": "Nowhere"}]})");
    EXPECT_EQ(ContentValidator::Run(root.string()), 1);
    bool named = false;
    for (const std::string& p : problems)
        named = named || p.find("groups[1]: field \"parent\"") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(AudioContentTest, ShippedAudioContentValidates) {
    const std::string content = std::string(OBBY_SOURCE_DIR) + "/content/Audio";
    // Merges the shipped files into the folder that already holds beep.wav. Without
    // overwrite_existing, a file of the same name would make the copy throw.
    std::filesystem::copy(
        content, root / "Audio",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(ContentValidator::Run(root.string()), 0);
}

}  // namespace
}  // namespace engine::test
