/*
 * Lends pooled players to sounds and keeps the mixer's group volumes in step with the settings. A
 * sound goes through PlaySound, which takes an idle player or creates one, starts the clip and
 * routes it. For effects, a `finished` callback then leads to RecycleAudioItem, which queues the
 * player again; music takes its player the same way but holds on to it. Players are held by weak
 * reference, so one destroyed elsewhere is noticed when it is next needed.
 */
#include "toolkit/Audio/AudioManager.h"

#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "toolkit/Audio/AudioUltilities.h"
#include "toolkit/Audio/OrvikAudioSettings.h"

namespace OrvikExtension::Audio {

namespace {
/// Gap of a clip's first rate-limited sound, real seconds.
constexpr float kFirstSoundGap = 0.1f;
}  // namespace

void AudioManager::Start() {
    // 1. Follow the player's settings from now on.
    listeners() += OrvikAudioSettings::OnChangeAudioState.Subscribe([this](AudioMixerGroupType type) {
        engine::Log::Info("OnChange audio state");
        ResetMixerVolumn(type);
    });
    listeners() += OrvikAudioSettings::OnChangeAudioVolumn.Subscribe(
        [this](AudioMixerGroupType type) { ResetMixerVolumn(type); });

    // 2. Volumes of a fresh install.
    OrvikAudioSettings::SetDefault(AudioMixerGroupType::BgMusic, defaultBGMusicVolume);
    // Both defaults must be registered before the volumes are read back below, or a fresh install
    // would start without them.
    OrvikAudioSettings::SetDefault(AudioMixerGroupType::SFX, defaultSfxVolume);

    // 3. The mixer as the settings say.
    ResetMixerVolumn(AudioMixerGroupType::Master);
    ResetMixerVolumn(AudioMixerGroupType::BgMusic);
    ResetMixerVolumn(AudioMixerGroupType::SFX);
}

void AudioManager::OnDestroy() {
    // The handlers capture a bare `this`, so they must not outlive the manager.
    listeners().Clear();
    Singleton::OnDestroy();
}

std::shared_ptr<engine::AudioMixer> AudioManager::Mixer() const {
    return mainMixer ? mainMixer : engine::AudioSystem::Get().mixer();
}

void AudioManager::ResetMixerVolumn(AudioMixerGroupType type) {
    SetMixerVolume(type, OrvikAudioSettings::GetVolumn(type));
}

void AudioManager::SetMixerVolume(AudioMixerGroupType mixerType, float value) {
    // The explicit std::string selects the overload that takes a parameter name.
    SetMixerVolume(std::string(AudioUltilities::GetVolumeParameter(mixerType)), value);
}

void AudioManager::SetMixerVolume(const std::string& key, float value) {
    if (auto mixer = Mixer()) mixer->SetFloat(key, AudioUltilities::GetDbValue(value));
}

std::shared_ptr<engine::AudioMixerGroup> AudioManager::GroupOf(AudioMixerGroupType type) {
    const std::string name(AudioUltilities::GetMixerGroupName(type));
    if (auto mixer = Mixer()) {
        auto groups = mixer->FindMatchingGroups(name);
        if (!groups.empty()) return groups.front();
    }
    // insert reports true only the first time a name goes in, so a missing group is logged once,
    // not at every sound. Having no mixer at all ends here too.
    if (reportedMissingGroups_.insert(name).second)
        engine::Log::Error(
            "AudioManager on '{}': the mixer has no group \"{}\"; those sounds play through Master",
            gameObject()->name(), name);
    return nullptr;
}

AudioItem* AudioManager::CreateAudioItem() {
    AudioItem* item = nullptr;
    if (const AudioItem* prefab = audioItemPrefab.Get()) {
        item = engine::Instantiate(prefab, transform());
    } else {
        if (!warnedNoPrefab_) {
            warnedNoPrefab_ = true;
            engine::Log::Warning(
                "AudioManager on '{}': audioItemPrefab is not set; players are plain audio sources",
                gameObject()->name());
        }
        engine::GameObject* go = engine::GameObject::Create("AudioItem", transform());
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        item = go->AddComponent<AudioItem>();
    }
    if (!item) return nullptr;
    // The back reference lets the player's own Recyle find this pool. Source() is called now so
    // that playOnAwake is already off, for a template's source as well, before the first clip is
    // set.
    item->manager_.Reset(this);
    item->Source();
    ++createdCount_;
    return item;
}

AudioItem* AudioManager::GetAudioItem() {
    while (!UnuseAudioItems.empty()) {
        AudioItem* idle = UnuseAudioItems.front().Get();
        UnuseAudioItems.pop_front();
        // A player destroyed meanwhile (with a former parent) is dropped.
        if (!idle) continue;
        // Without clearing the flag, RecycleAudioItem would take the player for an idle one and
        // never queue it again. It is still hidden here; starting a clip shows it.
        idle->isInPool_ = false;
        return idle;
    }
    return CreateAudioItem();
}

AudioItem* AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip,
                                   AudioMixerGroupType mixerType, bool isLoop) {
    if (!clip) return nullptr;
    AudioItem* item = GetAudioItem();
    if (!item) return nullptr;
    if (isLoop)
        item->PlaySoundLoop(clip);
    else
        item->PlaySoundOnce(clip);
    // Set at every play, because a reused player still carries the group of its previous sound.
    item->SetMixer(GroupOf(mixerType));
    return item;
}

void AudioManager::RecycleAudioItem(AudioItem* item) {
    if (!item || item->isInPool_) return;
    item->isInPool_ = true;
    UnuseAudioItems.emplace_back(item);
    // Keeps a one-shot recycled by hand from running `finished` while idle. When the call comes
    // from that callback, the watch id is already 0, so the routine does not try to stop itself.
    item->StopOnceWatch();
    item->UnpauseImmedietely();
    // Whoever takes it next (a plain effect, even the music) expects a 2-D player; one recycled
    // by hand in the middle of a 3-D effect would otherwise play from that far-off point.
    item->SetNormalSound();
    item->transform()->SetParent(transform());
    item->gameObject()->SetActive(false);
}

void AudioManager::PlaySFX(const std::shared_ptr<engine::AudioClip>& clip) {
    AudioItem* item = PlaySound(clip, AudioMixerGroupType::SFX, false);
    if (!item) return;
    engine::WeakRef<AudioManager> self(this);
    engine::WeakRef<AudioItem> player(item);
    // Setting this after the start is in time: the one-shot routine waits at least one frame
    // before it reads `finished`. The references are weak because the manager or the player may be
    // destroyed before the clip ends.
    item->finished = [self, player] {
        if (self && player) self->RecycleAudioItem(player.Get());
    };
}

void AudioManager::PlaySFX(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    for (const auto& clip : clips) PlaySFX(clip);
}

void AudioManager::Play3DSFX(const std::shared_ptr<engine::AudioClip>& clip, engine::Vec3 position,
                             float maxDistance, engine::AudioRolloffMode mode) {
    AudioItem* item = PlaySound(clip, AudioMixerGroupType::SFX, false);
    if (!item) return;
    // A world position, so where the manager's object stands does not shift the sound.
    item->transform()->SetPosition(position);
    item->Set3DSound(mode, 0.f, maxDistance);
    engine::WeakRef<AudioManager> self(this);
    engine::WeakRef<AudioItem> player(item);
    item->finished = [self, player] {
        if (!player) return;
        player->SetNormalSound();
        if (self) self->RecycleAudioItem(player.Get());
    };
}

void AudioManager::PlayDelaySFX(const std::shared_ptr<engine::AudioClip>& clip, float timeDelay) {
    if (!clip) return;
    // try_emplace leaves an existing limiter as it is, so the starting gap counts only for a
    // clip's first call. With delays of 0.5 and then 2, the limiter holds 0.1 during the first
    // call, 0.5 during the second and 2 afterwards.
    auto [it, created] = soundPlayers.try_emplace(clip->GetInstanceID(), kFirstSoundGap);
    (void)created;
    it->second.PlaySound(clip, *this);
    // The new gap applies from the next call on.
    it->second.delayTime = timeDelay;
}

void AudioManager::PlayButtonClickSFX() {
    PlaySFX(buttonClickAudio);
}

// The check compares ids, not whether the source is sounding: asking for the current clip while it
// is paused leaves it paused unless overrideClip is set.
void AudioManager::ChangeBGMusic(const std::shared_ptr<engine::AudioClip>& clip, bool overrideClip) {
    if (!clip) return;
    // A music player destroyed with its object no longer plays the clip: start it again.
    if (clip->GetInstanceID() == playingBGMusicID && !overrideClip && bgAudioItem) return;
    playingBGMusicID = clip->GetInstanceID();
    // An existing music player is reused without routing it again, since it got its group when it
    // was first taken.
    if (AudioItem* music = bgAudioItem.Get()) {
        music->PlaySoundLoop(clip);
        return;
    }
    bgAudioItem.Reset(PlaySound(clip, AudioMixerGroupType::BgMusic, true));
}

void AudioManager::PauseBGMusic() {
    if (AudioItem* music = bgAudioItem.Get()) music->PauseImmedietely();
}

void AudioManager::UnPauseBGMusic() {
    if (AudioItem* music = bgAudioItem.Get()) music->UnpauseImmedietely();
}

void AudioManager::ReplayBGMusic() {
    AudioItem* music = bgAudioItem.Get();
    if (!music) return;
    // Pausing sets the volume to 0, so this has to bring it back to 1 or the replay would be
    // silent. Stop then rewinds the clip before Play.
    music->UnpauseImmedietely();
    engine::AudioSource* source = music->Source();
    source->Stop();
    source->Play();
}

}  // namespace OrvikExtension::Audio
