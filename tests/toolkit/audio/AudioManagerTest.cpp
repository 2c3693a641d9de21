// The audio manager's players on the null backend: effects on pooled players that come back
// when their clip ends, reuse in the order they were freed, the music that does not restart,
// rate-limited effects and 3-D effects.
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Object.h"
#include "tests/toolkit/audio/AudioTestSupport.h"
#include "toolkit/Audio/AudioExtension.h"
#include "toolkit/Audio/ToolkitAudioTypes.h"

namespace OrvikExtension::Audio::test {
namespace {

using Type = AudioMixerGroupType;
using AudioManagerPlayTest = AudioManagerTest;

/// Runs frames until `item` is back in the pool; the frames it took (or -1 after `limit`).
template <class Run>
int FramesUntilPooled(AudioItem* item, Run run, int limit = 600) {
    // A frame is run before each check, so the smallest result is 1, even for an item that was in
    // the pool already. The default limit is 10 s at 60 frames a second.
    for (int i = 1; i <= limit; ++i) {
        run();
        if (item->IsInPool()) return i;
    }
    // Below any real frame count, so a player that never comes back fails the lower bounds the
    // callers check.
    return -1;
}

TEST_F(AudioManagerPlayTest, AnEffectPlaysOnTheEffectsGroupAndItsPlayerComesBackWhenItEnds) {
    AudioManager* manager = MakeManager();
    auto clip = Clip(0.1f);
    manager->PlaySFX(clip);
    // Asserted before GetChild(0), which needs the player to exist. Players are children of the
    // manager, and that is how these tests reach one.
    ASSERT_EQ(manager->CreatedAudioItemCount(), 1);
    AudioItem* item = manager->transform()->GetChild(0)->gameObject()->GetComponent<AudioItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsPlaying());
    EXPECT_TRUE(item->gameObject()->activeSelf());
    ASSERT_NE(item->Source()->outputAudioMixerGroup, nullptr);
    EXPECT_EQ(item->Source()->outputAudioMixerGroup->name(), "Sfx");
    EXPECT_FALSE(item->Source()->loop);

    const int frames = FramesUntilPooled(item, [this] { Frames(1); });
    // An earlier return would cut the sound short, as 0.1 s is 6 frames.
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 9) << "0.1 s of sound at 60 frames a second, and a frame to notice";
    EXPECT_FALSE(item->gameObject()->activeSelf()) << "an idle player is hidden";
    EXPECT_EQ(item->transform()->parent(), manager->transform());
    ASSERT_EQ(manager->UnuseAudioItems.size(), 1u);

    manager->PlaySFX(Clip(0.1f));
    EXPECT_EQ(manager->CreatedAudioItemCount(), 1) << "the idle player is reused";
    // The player leaves the list as soon as it is handed out; left there, a second effect could
    // take it while it still sounds.
    EXPECT_TRUE(manager->UnuseAudioItems.empty());
    EXPECT_TRUE(item->IsPlaying());
}

TEST_F(AudioManagerPlayTest, EffectsPlayingAtOnceTakeNewPlayersAndAreReusedInTheOrderFreed) {
    AudioManager* manager = MakeManager();
    // The clips last 18, 6 and 12 frames, so the order in which they end differs from the order in
    // which they start.
    manager->PlaySFX(std::vector{Clip(0.3f, "long"), Clip(0.1f, "short"), Clip(0.2f, "middle")});
    ASSERT_EQ(manager->CreatedAudioItemCount(), 3);
    EXPECT_EQ(Sounding(manager), 3);
    std::vector<AudioItem*> players;
    // The children stand in the order they were created, so players[0] has the long clip,
    // players[1] the short one and players[2] the middle one.
    for (engine::Transform* child : manager->transform()->children())
        players.push_back(child->gameObject()->GetComponent<AudioItem>());

    // 0.5 s, past the end of the longest clip, so all three players are idle.
    Frames(30);
    ASSERT_EQ(manager->UnuseAudioItems.size(), 3u);
    EXPECT_EQ(manager->UnuseAudioItems[0].Get(), players[1]) << "short ended first";
    EXPECT_EQ(manager->UnuseAudioItems[1].Get(), players[2]);
    EXPECT_EQ(manager->UnuseAudioItems[2].Get(), players[0]);

    // Players are taken from the front of the list, the longest idle first: players[1], then
    // players[2]. Taking from the back would pick players[0] first.
    manager->PlaySFX(Clip(1.f));
    manager->PlaySFX(Clip(1.f));
    EXPECT_TRUE(players[1]->IsPlaying());
    EXPECT_TRUE(players[2]->IsPlaying());
    EXPECT_FALSE(players[0]->IsPlaying());
    EXPECT_EQ(manager->CreatedAudioItemCount(), 3);
}

TEST_F(AudioManagerPlayTest, MissingClipsAreIgnoredByEveryPlayOperation) {
    AudioManager* manager = MakeManager();
    std::shared_ptr<engine::AudioClip> none;
    manager->PlaySFX(none);
    manager->PlaySFX(std::vector<std::shared_ptr<engine::AudioClip>>{none, none});
    manager->Play3DSFX(none, {1, 2, 3}, 10.f, engine::AudioRolloffMode::Linear);
    manager->PlayDelaySFX(none, 0.5f);
    // The set-up gave this manager no click clip, so this call has nothing to play either.
    manager->PlayButtonClickSFX();
    manager->ChangeBGMusic(none, true);
    EXPECT_EQ(manager->PlaySound(none, Type::SFX, false), nullptr);
    // Still zero, so the clip is checked before a player is taken or created; otherwise each
    // ignored call would leave a silent player behind.
    EXPECT_EQ(manager->CreatedAudioItemCount(), 0);
    manager->PauseBGMusic();  // no music player yet: nothing
    manager->ReplayBGMusic();
    EXPECT_EQ(manager->playingBGMusicID, 0);
}

TEST_F(AudioManagerPlayTest, TheSameMusicKeepsPlayingAndAnotherReplacesItOnTheSamePlayer) {
    AudioManager* manager = MakeManager();
    auto calm = Clip(2.f, "calm");
    auto win = Clip(2.f, "win");
    manager->ChangeBGMusic(calm, false);
    AudioItem* music = manager->bgAudioItem.Get();
    ASSERT_NE(music, nullptr);
    // The manager remembers the music by the clip's instance ID and compares it with the next
    // request to tell the same music from another; 0 stands for none, as the test above shows.
    EXPECT_EQ(manager->playingBGMusicID, calm->GetInstanceID());
    EXPECT_TRUE(music->Source()->loop);
    EXPECT_EQ(music->Source()->outputAudioMixerGroup->name(), "BgMusic");
    // At most 31 / 60 = 0.517 s of sound, within the 0.02 allowed around 0.5.
    Frames(31);
    const float at = music->Source()->time();
    EXPECT_NEAR(at, 0.5f, 0.02f);

    manager->ChangeBGMusic(calm, false);
    // Read with no frame in between, so even a restart in the same instant would show as 0.
    EXPECT_FLOAT_EQ(music->Source()->time(), at) << "not restarted";
    Frames(6);
    EXPECT_GT(music->Source()->time(), at);

    manager->ChangeBGMusic(calm, true);
    EXPECT_FLOAT_EQ(music->Source()->time(), 0.f) << "overrideClip restarts it";

    Frames(12);
    manager->ChangeBGMusic(win, false);
    EXPECT_EQ(manager->bgAudioItem.Get(), music) << "one music player, kept";
    EXPECT_EQ(music->Source()->clip, win);
    EXPECT_FLOAT_EQ(music->Source()->time(), 0.f);
    EXPECT_EQ(manager->playingBGMusicID, win->GetInstanceID());
    EXPECT_EQ(manager->CreatedAudioItemCount(), 1);

    // 3 s, longer than the 2 s clip: a player that did not loop would have ended and gone back to
    // the pool.
    Frames(180);
    EXPECT_TRUE(music->IsPlaying()) << "music loops and never returns to the pool";
    EXPECT_TRUE(manager->UnuseAudioItems.empty());
    manager->PlaySFX(Clip(0.1f));
    EXPECT_EQ(manager->CreatedAudioItemCount(), 2) << "effects never take the music player";
}

TEST_F(AudioManagerPlayTest, MusicPausesResumesAndReplaysFromTheBeginning) {
    AudioManager* manager = MakeManager();
    manager->ChangeBGMusic(Clip(3.f), false);
    AudioItem* music = manager->bgAudioItem.Get();
    Frames(30);
    manager->PauseBGMusic();
    const float at = music->Source()->time();
    EXPECT_FALSE(music->IsPlaying());
    // Pausing the music also takes its volume to 0, so resuming has to restore both the playing
    // state and the volume.
    EXPECT_FLOAT_EQ(music->Source()->volume, 0.f);
    Frames(30);
    // Half a second of frames leaves the position alone: the music is held, not merely silent.
    EXPECT_FLOAT_EQ(music->Source()->time(), at);
    manager->UnPauseBGMusic();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Source()->volume, 1.f);
    Frames(30);
    // Paused again first, so the replay has to rewind, lift the pause and bring the volume back
    // from 0, all in one call.
    manager->PauseBGMusic();
    manager->ReplayBGMusic();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Source()->time(), 0.f);
    EXPECT_FLOAT_EQ(music->Source()->volume, 1.f);
}

TEST_F(AudioManagerPlayTest, RateLimitedEffectsLetOnePerGapThroughPerClip) {
    AudioManager* manager = MakeManager();
    // The clips outlast the whole test, which runs 43 frames or about 0.72 s. No sound ends
    // meanwhile, so Sounding() equals the number of calls let through.
    auto step = Clip(2.f, "step");
    auto coin = Clip(2.f, "coin");
    manager->PlayDelaySFX(step, 0.5f);  // first: always through; the gap becomes 0.5 s
    manager->PlayDelaySFX(step, 0.5f);  // same instant: dropped
    manager->PlayDelaySFX(coin, 0.5f);  // another clip is never limited by this one
    EXPECT_EQ(Sounding(manager), 2);
    Frames(12);                         // 0.2 s
    // A dropped call leaves the start of the gap alone: the time still counts from the call that
    // was let through.
    manager->PlayDelaySFX(step, 0.5f);  // within 0.5 s: dropped
    EXPECT_EQ(Sounding(manager), 2);
    Frames(24);                         // 0.6 s
    manager->PlayDelaySFX(step, 0.1f);  // through; the gap becomes 0.1 s
    EXPECT_EQ(Sounding(manager), 3);
    Frames(7);  // 0.117 s
    manager->PlayDelaySFX(step, 0.1f);
    EXPECT_EQ(Sounding(manager), 4);
    // One entry per clip, keyed by instance ID, however many calls were made: five for step and
    // one for coin.
    ASSERT_EQ(manager->soundPlayers.size(), 2u);
    EXPECT_FLOAT_EQ(manager->soundPlayers.at(step->GetInstanceID()).delayTime, 0.1f);
}

// A call is checked against the gap stored by the last one let through; the gap it passes in is
// stored for the next call. So a request with 5 s can pass after 0.117 s, and only the call after
// it has to wait 5 s.
TEST_F(AudioManagerPlayTest, TheFirstRateLimitedCallUsesATenthOfASecond) {
    AudioManager* manager = MakeManager();
    auto tick = Clip(2.f);
    Frames(30);
    manager->PlayDelaySFX(tick, 5.f);
    // The first call has stored 5 s; this puts a shorter gap in its place, so that the stored gap
    // and the requested one differ.
    manager->soundPlayers.at(tick->GetInstanceID()).delayTime = 0.1f;  // as if the first gap held
    Frames(7);
    manager->PlayDelaySFX(tick, 5.f);
    EXPECT_EQ(Sounding(manager), 2) << "passed after 0.117 s";
    // 59 frames are 0.98 s, well inside 5 s. The first sound is then 66 frames or 1.1 s into its 2
    // s, so both still count and a third would show.
    Frames(59);
    manager->PlayDelaySFX(tick, 5.f);
    EXPECT_EQ(Sounding(manager), 2) << "the 5 s gap now applies";
}

TEST_F(AudioManagerPlayTest, ThreeDEffectIsPlacedFullyThreeDAndTwoDAgainWhenReused) {
    AudioManager* manager = MakeManager();
    engine::GameObject* ears = engine::GameObject::Create("Camera");
    ears->AddComponent<engine::AudioListener>();
    auto boom = Clip(0.2f, "boom");
    auto flat = Clip(0.2f, "flat");
    manager->Play3DSFX(boom, {0.f, 0.f, 10.f}, 20.f, engine::AudioRolloffMode::Linear);
    manager->PlaySFX(flat);
    // The 3-D effect was played first, so its player is the first child.
    AudioItem* item = manager->transform()->GetChild(0)->gameObject()->GetComponent<AudioItem>();
    engine::AudioSource* s = item->Source();
    EXPECT_EQ(item->transform()->position(), engine::Vec3(0.f, 0.f, 10.f));
    EXPECT_FLOAT_EQ(s->spatialBlend, 1.f);
    EXPECT_EQ(s->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(s->minDistance, 0.f);
    EXPECT_FLOAT_EQ(s->maxDistance, 20.f);
    EXPECT_EQ(s->outputAudioMixerGroup->name(), "Sfx");

    // Straight ahead, half way to the linear roll-off's end: half as loud as the same sound in 2-D.
    Frames(2);
    const engine::AudioVoiceState* placed = nullptr;
    const engine::AudioVoiceState* plain = nullptr;
    // Voices are told apart by their clip. The pointers refer to the last snapshot and are used
    // before another frame is run.
    for (const auto& v : null->lastSnapshot().voices) (v.clip == boom ? placed : plain) = &v;
    ASSERT_TRUE(placed && plain);
    // With a linear roll-off from 0 to 20, distance 10 gives 1 - 10 / 20 = 0.5. The plain voice
    // serves as the measure, so the test does not depend on how a 2-D sound is split between the
    // channels.
    EXPECT_NEAR(placed->gainLeft, 0.5f * plain->gainLeft, 1e-3f);
    EXPECT_NEAR(placed->gainRight, 0.5f * plain->gainRight, 1e-3f);

    FramesUntilPooled(item, [this] { Frames(1); });
    ASSERT_TRUE(item->IsInPool());
    EXPECT_FLOAT_EQ(s->spatialBlend, 0.f) << "2-D again once pooled";
    // Gives the second player, started just after with a clip of the same length, time to end as
    // well, so the order of freeing decides which one is reused.
    Frames(2);
    manager->PlaySFX(Clip(0.5f));
    EXPECT_TRUE(item->IsPlaying()) << "the first freed player is reused";
    EXPECT_FLOAT_EQ(s->spatialBlend, 0.f);
}

TEST_F(AudioManagerPlayTest, AThreeDPlayerRecycledByHandIsTwoDForWhoeverTakesItNext) {
    AudioManager* manager = MakeManager();
    // Placed at 40, twice the distance at which the linear roll-off ends, so a player that kept
    // its 3-D setting would be silent when heard from the origin.
    manager->Play3DSFX(Clip(2.f, "boom"), {0.f, 0.f, 40.f}, 20.f, engine::AudioRolloffMode::Linear);
    AudioItem* item = manager->transform()->GetChild(0)->gameObject()->GetComponent<AudioItem>();
    Frames(2);
    // The item is called directly in the middle of its clip, so the return to 2-D cannot depend on
    // the clip having ended.
    item->Recyle();  // by hand, mid-clip
    ASSERT_TRUE(item->IsInPool());
    EXPECT_FLOAT_EQ(item->Source()->spatialBlend, 0.f);
    manager->ChangeBGMusic(Clip(3.f, "music"), false);
    // Music and effects draw on the same pool, so whatever an effect leaves set on its player
    // would carry over into the music.
    ASSERT_EQ(manager->bgAudioItem.Get(), item) << "the music took the freed player";
    EXPECT_FLOAT_EQ(item->Source()->spatialBlend, 0.f) << "and plays in 2-D, audible";
}

TEST_F(AudioManagerPlayTest, RateLimitedEffectsAtTheGapsEndAndWhileTheGameIsPaused) {
    AudioManager* manager = MakeManager();
    auto step = Clip(3.f, "step");
    manager->PlayDelaySFX(step, 0.5f);
    engine::Time::SetTimeScale(0.f);  // the gap counts real time: a paused game still lets it pass
    // The gap must be exceeded, not just reached: 30 frames are 0.5 s and the call is dropped, one
    // frame more is 0.517 s and it passes.
    Frames(30);                       // exactly 0.5 s later: not yet past the gap
    manager->PlayDelaySFX(step, 0.5f);
    EXPECT_EQ(Sounding(manager), 1);
    Frames(1);
    manager->PlayDelaySFX(step, 0.5f);
    EXPECT_EQ(Sounding(manager), 2);
    engine::Time::SetTimeScale(1.f);
}

TEST_F(AudioManagerPlayTest, ANewClipStopsAFadeInProgress) {
    AudioManager* manager = MakeManager();
    // Looped, so the clip cannot end and send the player back to the pool during the fade.
    AudioItem* item = manager->PlaySound(Clip(3.f), Type::SFX, true);
    ASSERT_NE(item, nullptr);
    item->PauseSmoothy(1.f);
    Frames(10);
    ASSERT_LT(item->Source()->volume, 1.f) << "fading out";
    item->PlaySoundOnce(Clip(3.f, "next"));
    Frames(30);
    // At 1 / 60 per frame a surviving fade would be down to about 0.6 after these 30 frames.
    EXPECT_FLOAT_EQ(item->Source()->volume, 1.f) << "the new clip is not faded or paused by the old fade";
    EXPECT_TRUE(item->IsPlaying());
}

TEST_F(AudioManagerPlayTest, PausedMusicAskedForAgainStaysPausedUnlessOverridden) {
    AudioManager* manager = MakeManager();
    auto music = Clip(3.f, "music");
    manager->ChangeBGMusic(music, false);
    AudioItem* player = manager->bgAudioItem.Get();
    Frames(30);
    manager->PauseBGMusic();
    const float at = player->Source()->time();
    // Pausing keeps the remembered clip ID, so this request counts as the music already chosen and
    // changes nothing. Resuming is left to UnPauseBGMusic or to the override.
    manager->ChangeBGMusic(music, false);
    Frames(10);
    EXPECT_FALSE(player->IsPlaying()) << "the same music is left as it is, paused";
    EXPECT_FLOAT_EQ(player->Source()->time(), at);
    manager->ChangeBGMusic(music, true);
    Frames(1);
    EXPECT_TRUE(player->IsPlaying()) << "overridden: it starts again";
    // One frame in is about 0.017 s; resuming from the pause would give about 0.5 s.
    EXPECT_LT(player->Source()->time(), 0.1f);
}

TEST_F(AudioManagerPlayTest, ButtonClicksPlayTheClickClipFromContent) {
    engine::RegisterAudioTypes();
    // The root is global, so one that is already set is kept.
    if (engine::Resources::contentRoot().empty())
        engine::Resources::SetContentRoot(OBBY_SOURCE_DIR "/content");
    auto click = engine::Resources::Load<engine::AudioClip>("Audio/click");
    ASSERT_TRUE(click);
    // The clip is assigned in the set-up step, while the manager's object is still inactive and
    // before its Start.
    AudioManager* manager = MakeManager([&](AudioManager& m) { m.buttonClickAudio = click; });
    manager->PlayButtonClickSFX();
    AudioItem* item = manager->transform()->GetChild(0)->gameObject()->GetComponent<AudioItem>();
    EXPECT_EQ(item->Source()->clip, manager->buttonClickAudio);
    // The length in whole frames, rounded down, plus 3: for the part cut off, the start and the
    // frame in which the end is noticed. A 0.25 s clip would give 15 + 3 = 18.
    const int limit = static_cast<int>(click->length() * 60.f) + 3;
    EXPECT_GT(FramesUntilPooled(
                  item, [this] { Frames(1); }, limit),
              0);
}

TEST_F(AudioManagerPlayTest, RecyclingTwiceQueuesOnceAndListsEmptyWhenRecycled) {
    AudioManager* manager = MakeManager();
    AudioItem* a = manager->PlaySound(Clip(1.f), Type::SFX, true);
    AudioItem* b = manager->PlaySound(Clip(1.f), Type::BgMusic, false);
    ASSERT_TRUE(a && b);
    manager->RecycleAudioItem(a);
    // The second call must find the player already pooled. Queued twice, it would be handed to two
    // sounds, and the later one would cut off the earlier.
    manager->RecycleAudioItem(a);
    EXPECT_EQ(manager->UnuseAudioItems.size(), 1u);
    EXPECT_FALSE(a->IsPlaying());

    // The list has one player still in use and one already pooled, so the pool grows from 1 to 2
    // and not to 3.
    std::vector<engine::WeakRef<AudioItem>> list{b, a};
    AudioExtension::Recyle(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(manager->UnuseAudioItems.size(), 2u);
    EXPECT_TRUE(b->IsInPool());
}

// The return to the pool follows from the source no longer playing, not from the clip's length
// running out: this player is back about 5 frames into a 5 s clip.
TEST_F(AudioManagerPlayTest, AnEffectStoppedByHandStillComesBackToThePool) {
    AudioManager* manager = MakeManager();
    manager->PlaySFX(Clip(5.f));
    AudioItem* item = manager->transform()->GetChild(0)->gameObject()->GetComponent<AudioItem>();
    Frames(3);
    item->StopSound();
    Frames(2);
    EXPECT_TRUE(item->IsInPool());
}

TEST_F(AudioManagerPlayTest, PlayersDestroyedMeanwhileAreDroppedFromThePool) {
    AudioManager* manager = MakeManager();
    AudioItem* a = manager->PlaySound(Clip(1.f), Type::SFX, false);
    manager->RecycleAudioItem(a);
    // The pool's entry for this player is still there and now refers to a destroyed object, so the
    // next request has to pass over it.
    engine::Object::Destroy(a->gameObject());
    Frames(1);
    AudioItem* fresh = manager->PlaySound(Clip(1.f), Type::SFX, false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsPlaying());
    // The count is of players ever created, so the destroyed one is still in it.
    EXPECT_EQ(manager->CreatedAudioItemCount(), 2);
}

TEST_F(AudioManagerPlayTest, AMixerWithoutTheGroupSaysSoOnceAndPlaysThroughMaster) {
    auto bare = std::make_shared<engine::AudioMixer>("Bare");
    bare->AddGroup("Master", nullptr, "MasterVolume");
    AudioManager* manager = MakeManager([&](AudioManager& m) { m.mainMixer = bare; });
    // Emptied after the manager has started, so only messages from the two effects are counted and
    // not those from writing volumes to a mixer without their parameters.
    errors.clear();
    manager->PlaySFX(Clip(1.f));
    manager->PlaySFX(Clip(1.f));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Sfx\""), std::string::npos);
    // A missing group costs only the routing: both effects are still heard.
    EXPECT_EQ(Sounding(manager), 2);
}

TEST_F(AudioManagerPlayTest, PlayersComeFromTheTemplateWhenOneIsSet) {
    engine::GameObject* templateRoot = engine::GameObject::Create("SoundTemplate");
    // Hidden before its components are added, so the template stays inactive throughout while the
    // player made from it is switched on by playing.
    templateRoot->SetActive(false);
    auto* source = templateRoot->AddComponent<engine::AudioSource>();
    source->pitch = 1.5f;
    AudioItem* prefab = templateRoot->AddComponent<AudioItem>();
    engine::RegisterAudioTypes();
    OrvikExtension::RegisterToolkitAudioTypes();
    AudioManager* manager = MakeManager([&](AudioManager& m) { m.audioItemPrefab.Reset(prefab); });
    AudioItem* item = manager->PlaySound(Clip(1.f), Type::SFX, false);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item, prefab);
    EXPECT_EQ(item->gameObject()->name(), "SoundTemplate");
    // The pitch set on the template shows that the copy takes over the source's settings instead
    // of starting with a new source.
    EXPECT_FLOAT_EQ(item->Source()->pitch, 1.5f);
    EXPECT_TRUE(item->IsPlaying());
    EXPECT_FALSE(templateRoot->activeSelf()) << "the template itself never plays";
}

}  // namespace
}  // namespace OrvikExtension::Audio::test
