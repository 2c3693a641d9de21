// Playback state on the main thread: what game code sees of play, pause, stop, loop and
// one-shots, headless on the null backend.
#include <gtest/gtest.h>

#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

// Plays sources through the calls game code uses, moves time on with Frames, and compares what the
// source reports with the voice published to the null backend. A frame counts as 1/60 s, and the
// frame in which a clip starts adds nothing, so n frames after Play mean n - 1 frames of sound.
// Source state changes at once, but the snapshot only with the next frame, so a test runs a frame
// before it looks up a voice.
class AudioSourceTest : public AudioTest {};

TEST_F(AudioSourceTest, OneShotPlaysToItsEndThenStops) {
    auto clip = ConstantClip(0.1f);
    AudioSource* s = NewSource();
    s->PlayOneShot(clip, 0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 1u);
    Frames(5);  // 4/60 s of playback: a clip started in a frame counts from that frame's end
    EXPECT_TRUE(s->isPlaying());
    ASSERT_TRUE(VoiceOf(clip));
    // This is the one-shot's volume scale. The clip's own sample level is also 0.5 but plays no
    // part in a voice's gain.
    EXPECT_NEAR(VoiceOf(clip)->gainLeft, 0.5f, 1e-5f);
    // Six counted frames make 6/60 = 0.1 s, the full length of the clip.
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0u);
    EXPECT_EQ(VoiceOf(clip), nullptr) << "a finished one-shot leaves the mix";
}

TEST_F(AudioSourceTest, ClipPlayedToItsEndReadsItsLengthUntilPlayedAgain) {
    auto clip = ConstantClip(0.25f);
    AudioSource* s = NewSource();
    s->clip = clip;
    s->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(s->time(), 0.f);
    Frames(6);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    EXPECT_TRUE(s->isPlaying());

    // The completion test of one-shot players: position within 0.01 s of the length.
    int frames = 0;
    // The cap keeps a source that never finishes from hanging the test.
    while (s->isPlaying() && frames < 100) {
        Frames(1);
        ++frames;
    }
    // 0.25 s is 15 frames, and 6 of them had been counted before the loop.
    EXPECT_EQ(frames, 9);
    // A clip that runs out leaves the time at its length, whereas Stop puts it back to 0. Code
    // that tells a finished clip by its position relies on this difference.
    EXPECT_FLOAT_EQ(s->time(), clip->length());
    EXPECT_LT(clip->length() - s->time(), 0.01f);

    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.f) << "a finished clip starts over";
}

TEST_F(AudioSourceTest, LoopingWrapsAndNeverEnds) {
    auto clip = ConstantClip(0.1f);
    AudioSource* s = NewSource();
    s->clip = clip;
    s->loop = true;
    s->Play();
    Frames(1 + 9);  // 9/60 s = 0.15 s into a 0.1 s loop
    EXPECT_TRUE(s->isPlaying());
    // 0.15 s less one full pass of 0.1 s.
    EXPECT_NEAR(s->time(), 0.05f, 1e-4f);
    ASSERT_TRUE(VoiceOf(clip));
    // The renderer moves its own cursor between snapshots, so it can wrap only if the flag travels
    // with the voice.
    EXPECT_TRUE(VoiceOf(clip)->loop);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayOrUnPauseResumes) {
    auto clip = ConstantClip(1.f);
    AudioSource* s = NewSource();
    s->clip = clip;
    s->PlayOneShot(ConstantClip(1.f));
    s->Play();
    Frames(7);
    const float at = s->time();
    s->Pause();
    EXPECT_FALSE(s->isPlaying()) << "paused one-shots do not count either";
    EXPECT_TRUE(s->isPaused());
    Frames(10);
    EXPECT_FLOAT_EQ(s->time(), at);
    ASSERT_TRUE(VoiceOf(clip));
    // A paused voice stays listed with a flag. If it were left out, the renderer would fade it and
    // let it go, losing its place.
    EXPECT_TRUE(VoiceOf(clip)->paused);

    s->UnPause();
    Frames(1);
    // Resuming counts from the very next frame, without the idle first frame of a fresh start.
    EXPECT_NEAR(s->time(), at + 1.f / 60.f, 1e-4f);
    s->Pause();
    s->Play();
    EXPECT_NEAR(s->time(), at + 1.f / 60.f, 1e-4f) << "Play on a paused source resumes";
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.f) << "Play on a playing source restarts";
}

TEST_F(AudioSourceTest, StopEndsEverythingAndSetTimeChoosesWhereTheNextPlayStarts) {
    auto clip = ConstantClip(1.f);
    AudioSource* s = NewSource();
    s->clip = clip;
    s->Play();
    s->PlayOneShot(ConstantClip(1.f));
    Frames(3);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // Stop discards the one-shots, while Pause only holds them.
    EXPECT_EQ(s->oneShotCount(), 0u);
    EXPECT_FLOAT_EQ(s->time(), 0.f);
    Frames(1);
    EXPECT_TRUE(null->lastSnapshot().voices.empty());

    // A position set while stopped is kept, and the next Play begins there.
    s->SetTime(0.5f);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    s->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    ASSERT_TRUE(VoiceOf(clip));
    // The source counts in seconds, the voice in sample frames at the output rate.
    EXPECT_DOUBLE_EQ(VoiceOf(clip)->position, 0.5 * AudioClip::kOutputRate);
    s->SetTime(5.f);
    EXPECT_FLOAT_EQ(s->time(), 1.f) << "seeks are clamped to the clip";
}

TEST_F(AudioSourceTest, SoundsRunOnRealTimeNotGameTime) {
    auto clip = ConstantClip(1.f);
    AudioSource* s = NewSource();
    s->clip = clip;
    s->Play();
    // With game time frozen, any progress below can only come from real time.
    Time::SetTimeScale(0.f);
    Frames(7);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    s->pitch = 2.f;
    Frames(6);
    // Six frames at double speed add 0.2 s to the 0.1 s already played. The new pitch applies from
    // here on and does not rescale the earlier part.
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f) << "pitch 2 plays twice as fast";
}

TEST_F(AudioSourceTest, ListenerPauseStopsEveryPositionWhereItIs) {
    auto clip = ConstantClip(1.f);
    AudioSource* s = NewSource();
    s->clip = clip;
    s->Play();
    Frames(4);
    const float at = s->time();
    AudioListener::SetPause(true);
    Frames(10);
    EXPECT_FLOAT_EQ(s->time(), at);
    // The pause is published once for the whole mix, apart from the paused flag of each voice.
    EXPECT_TRUE(null->lastSnapshot().paused);
    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_GT(s->time(), at);
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
    auto clip = ConstantClip(1.f);
    GameObject* go = GameObject::Create("speaker");
    // The object is switched off before the source is added, so the first enable comes after the
    // clip is set. NewSource would not do here because it turns playOnAwake off.
    go->SetActive(false);
    AudioSource* s = go->AddComponent<AudioSource>();
    s->clip = clip;
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake is on by default";
    Frames(3);
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.f);
    EXPECT_EQ(AudioSystem::Get().sourceCount(), 0u);

    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "a disabled source cannot play";
    // Exactly one problem is logged, for the refused Play; enabling and disabling before it were
    // silent.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("speaker"), std::string::npos);
}

TEST_F(AudioSourceTest, DestroyedSourcesLeaveTheMix) {
    auto clip = ConstantClip(1.f);
    AudioSource* s = NewSource();
    s->clip = clip;
    s->loop = true;
    s->Play();
    Frames(1);
    ASSERT_TRUE(VoiceOf(clip));
    // The remaining checks go through the system and the snapshot, since s belongs to the object
    // being destroyed.
    Object::Destroy(s->gameObject());
    Frames(1);
    EXPECT_EQ(AudioSystem::Get().sourceCount(), 0u);
    EXPECT_EQ(VoiceOf(clip), nullptr);
}

TEST_F(AudioSourceTest, MissingClipsAndBadSettingsAreHarmless) {
    AudioSource* s = NewSource();
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    s->clip = ConstantClip(1.f);
    s->volume = std::nanf("");
    s->pitch = -4.f;
    s->Play();
    Frames(3);
    ASSERT_TRUE(VoiceOf(s->clip));
    EXPECT_EQ(VoiceOf(s->clip)->gainLeft, 1.f) << "a NaN volume counts as 1";
    EXPECT_EQ(VoiceOf(s->clip)->pitch, 0.f) << "negative pitch is clamped to 0";
    // At pitch 0 the source keeps its voice but the position does not move, even after three
    // frames.
    EXPECT_FLOAT_EQ(s->time(), 0.f);
    // Playing without a clip logs nothing, unlike playing a disabled source.
    EXPECT_TRUE(problems.empty());
}

}  // namespace
}  // namespace engine::test
