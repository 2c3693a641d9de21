// One sound player: a one-shot's completion callback (once, cleared, safe to replace from
// inside), looping play, and volume fades on real time.
#include "engine/core/Time.h"
#include "tests/toolkit/audio/AudioTestSupport.h"

namespace OrvikExtension::Audio::test {
namespace {

using engine::test::CallLog;

// Starts from a bare player with no AudioManager, so each test drives one AudioItem directly and
// no pool is involved.
class AudioItemTest : public AudioManagerTest {
protected:
    AudioItem* item = nullptr;
    void SetUp() override {
        // The base set-up comes first, since it installs the null backend and the mixer before any
        // source is created.
        AudioManagerTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("player");
        // Added ahead of the AudioItem, so the item finds a source instead of making its own as
        // the "bare" player below does.
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        item = go->AddComponent<AudioItem>();
    }
};

TEST_F(AudioItemTest, AOneShotRunsItsFinishOnceAtItsEndAndClearsIt) {
    CallLog log;
    item->PlaySoundOnce(Clip(0.1f));
    item->OnCompleted([&] { log.push_back("done"); });
    // The clip lasts 6 frames at 60 a second: after 5 it still sounds, after 9 it is over.
    Frames(5);
    EXPECT_TRUE(log.empty());
    Frames(4);
    EXPECT_EQ(log, CallLog{"done"});
    EXPECT_FALSE(item->finished);
    Frames(30);
    EXPECT_EQ(log, CallLog{"done"});
}

// The finish is cleared before it is run. Were it cleared afterwards, the callback set from inside
// would be wiped and "second" would never be logged.
TEST_F(AudioItemTest, AFinishMayStartTheNextSoundOnTheSamePlayer) {
    CallLog log;
    item->PlaySoundOnce(Clip(0.05f));
    item->OnCompleted([&] {
        log.push_back("first");
        item->PlaySoundOnce(Clip(0.05f));
        item->OnCompleted([&] { log.push_back("second"); });
    });
    Frames(20);
    EXPECT_EQ(log, (CallLog{"first", "second"}));
}

TEST_F(AudioItemTest, PlayingOnceAgainRestartsTheWatchAndLoopingNeverFinishes) {
    CallLog log;
    item->OnCompleted([&] { log.push_back("done"); });
    item->PlaySoundOnce(Clip(0.1f));
    Frames(4);
    item->PlaySoundOnce(Clip(0.1f));
    // Nine frames after the first start but only five into the restarted clip, which ends at six;
    // a watch left from the first start would have fired.
    Frames(5);
    EXPECT_TRUE(log.empty()) << "the second clip started over";
    item->PlaySoundLoop(Clip(0.1f));
    Frames(60);
    EXPECT_TRUE(log.empty()) << "a loop has no end";
    EXPECT_TRUE(item->Source()->loop);
    EXPECT_TRUE(item->IsPlaying());
}

TEST_F(AudioItemTest, PlayingShowsAHiddenPlayerAndSetsFullVolume) {
    item->gameObject()->SetActive(false);
    item->Source()->volume = 0.2f;
    item->PlaySoundOnce(Clip(0.5f));
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(item->Source()->volume, 1.f);
    EXPECT_FALSE(item->Source()->loop);
    EXPECT_TRUE(item->IsPlaying());
}

TEST_F(AudioItemTest, FadesMoveTheVolumeByAFractionPerRealSecondThenPauseOrResume) {
    item->PlaySoundLoop(Clip(1.f));
    engine::Time::SetTimeScale(0.f);  // fades run on real time
    Frames(1);                        // a frame's real time to step by
    // Each step covers rate x real frame time of what is left: 6 / 60 = 0.1, so 1 becomes 0.9,
    // 0.81, 0.729.
    item->PauseSmoothy(6.f);          // a tenth of the way per frame at 60 frames a second
    std::vector<float> volumes;
    for (int i = 0; i < 3; ++i) {
        // Read before the frame is run, so the first value is the step taken inside PauseSmoothy
        // itself.
        volumes.push_back(item->Source()->volume);
        Frames(1);
    }
    EXPECT_NEAR(volumes[0], 0.9f, 1e-4f) << "the first step is taken at once";
    EXPECT_NEAR(volumes[1], 0.81f, 1e-3f);
    EXPECT_NEAR(volumes[2], 0.729f, 1e-3f);
    EXPECT_TRUE(item->IsPlaying());
    Frames(60);
    // 0.9 to the 44th power is just under 0.01, so 60 more frames are enough for the fade to reach
    // its end and pause the source.
    EXPECT_LE(item->Source()->volume, 0.01f);
    EXPECT_FALSE(item->IsPlaying());
    EXPECT_TRUE(item->Source()->isPaused());

    item->UnpauseSmoothy(6.f);
    EXPECT_TRUE(item->IsPlaying()) << "heard while it fades in";
    Frames(60);
    EXPECT_GE(item->Source()->volume, 0.99f);
    EXPECT_EQ(item->ieSmooth, 0u);
}

TEST_F(AudioItemTest, ImmediatePauseAndResumeStopTheFade) {
    item->PlaySoundLoop(Clip(1.f));
    item->PauseSmoothy(1.f);
    item->UnpauseImmedietely();
    EXPECT_FLOAT_EQ(item->Source()->volume, 1.f);
    Frames(10);
    // A fade left running at 1 / 60 per frame would have pulled the volume to about 0.85 by now.
    EXPECT_FLOAT_EQ(item->Source()->volume, 1.f) << "the fade is gone";
    item->PauseImmedietely();
    EXPECT_FLOAT_EQ(item->Source()->volume, 0.f);
    EXPECT_TRUE(item->Source()->isPaused());
    item->UnpauseImmedietely();
    EXPECT_TRUE(item->IsPlaying());
}

TEST_F(AudioItemTest, ThreeDAndBackToTwoD) {
    item->Set3DSound(engine::AudioRolloffMode::Logarithmic, 2.f, 30.f);
    EXPECT_FLOAT_EQ(item->Source()->spatialBlend, 1.f);
    EXPECT_FLOAT_EQ(item->Source()->minDistance, 2.f);
    EXPECT_FLOAT_EQ(item->Source()->maxDistance, 30.f);
    item->SetNormalSound();
    EXPECT_FLOAT_EQ(item->Source()->spatialBlend, 0.f);
}

TEST_F(AudioItemTest, APlayerWithoutASourceGetsOneAndSaysSo) {
    AudioItem* bare = engine::GameObject::Create("bare")->AddComponent<AudioItem>();
    // Emptied after the item is added, so the single error counted below comes from the Source()
    // call that has to make the source.
    errors.clear();
    ASSERT_NE(bare->Source(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'bare'"), std::string::npos);
    bare->PlaySoundOnce(Clip(0.1f));
    EXPECT_TRUE(bare->IsPlaying());
}

TEST_F(AudioItemTest, DestroyedMidSoundAndMidFadeLeavesNothingRunning) {
    item->PlaySoundOnce(Clip(1.f));
    item->PauseSmoothy(0.5f);
    bool ran = false;
    item->OnCompleted([&] { ran = true; });
    Frames(3);
    engine::Object::Destroy(item->gameObject());
    // 1.5 s of frames, past the end of the 1 s clip, so a watch that outlived its object would
    // have had time to call the finish.
    Frames(90);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace OrvikExtension::Audio::test
