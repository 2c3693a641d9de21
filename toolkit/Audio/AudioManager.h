#pragma once
// All sound of the game goes through this scene singleton: one-shot effects, 3-D effects at a
// point, rate-limited effects and one looping background music, each on a pooled AudioItem,
// routed to the mixer groups "Master", "BgMusic" and "Sfx" whose volumes follow the player's
// audio settings (OrvikAudioSettings).
//
//   AudioManager::Ins()->PlaySFX(coinClip);
//   AudioManager::Ins()->ChangeBGMusic(bgSound, false);   // the same music keeps playing
//
// Players are only created, never destroyed: the pool grows to the most effects sounding at
// once, and idle players are reused oldest first. The music player stays out of the pool.
// When it starts the manager registers its default volumes with the settings, applies the
// three group volumes to the mixer and follows every later change of the settings.
// Missing clips are ignored by every play operation. Three rules beyond the basic contract:
//   - a player going back to the pool (at the end of its clip or recycled by hand) is made 2-D
//     again, so no later effect or music plays from an old 3-D position;
//   - PlaySoundOnce / PlaySoundLoop on a player stop a volume fade running on it, so a new clip
//     never starts half faded;
//   - ChangeBGMusic with the clip already playing does nothing, unless its player was destroyed
//     (then the music starts again on a new one); a player without a mixer group plays through
//     "Master".
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "toolkit/Audio/AudioItem.h"
#include "toolkit/Audio/AudioMixerGroupType.h"
#include "toolkit/Audio/SoundPlayer.h"
#include "toolkit/Common/Singleton.h"

namespace OrvikExtension::Audio {

class AudioManager : public Singleton<AudioManager> {
public:
    /// The mixer with the three groups and their exposed volumes; empty: the audio system's
    /// mixer (the designers' content/Audio/mixer.json, loaded by the app).
    std::shared_ptr<engine::AudioMixer> mainMixer;
    /// Template of new players (an object with an AudioSource and an AudioItem); empty: plain
    /// players are built (a warning says so once).
    engine::WeakRef<AudioItem> audioItemPrefab;
    /// Music volume, 0..1, used until the player sets one. Default 1.
    float defaultBGMusicVolume = 1.f;
    /// Effects volume, 0..1, used until the player sets one. Default 1.
    float defaultSfxVolume = 1.f;
    /// Clip of every button click.
    std::shared_ptr<engine::AudioClip> buttonClickAudio;

    /// Instance id of the clip last started as music (0: none yet).
    int playingBGMusicID = 0;
    /// The music player, made on the first music start and kept.
    engine::WeakRef<AudioItem> bgAudioItem;
    /// Idle players, oldest first.
    std::deque<engine::WeakRef<AudioItem>> UnuseAudioItems;
    /// Rate limiters per clip instance id.
    std::unordered_map<int, SoundPlayer> soundPlayers;

    void Start() override;
    void OnDestroy() override;

    // -- Effects ---------------------------------------------------------------------------
    /// One-shot effect on the effects group; its player returns to the pool when it ends.
    void PlaySFX(const std::shared_ptr<engine::AudioClip>& clip);
    /// PlaySFX of each clip, all at once.
    void PlaySFX(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    /// One-shot effect at a world position, fully 3-D with this roll-off, from 0 to maxDistance
    /// world units; its player is 2-D again when it comes back to the pool.
    void Play3DSFX(const std::shared_ptr<engine::AudioClip>& clip, engine::Vec3 position, float maxDistance,
                   engine::AudioRolloffMode mode);
    /// A rate-limited effect: at most one per gap for this clip (0.1 s for the first call; each
    /// call then sets the gap for the next to `timeDelay` real seconds).
    void PlayDelaySFX(const std::shared_ptr<engine::AudioClip>& clip, float timeDelay);
    /// PlaySFX(buttonClickAudio).
    void PlayButtonClickSFX();

    // -- Music -----------------------------------------------------------------------------
    /// Starts `clip` as the looping music on the music group. The clip already playing as music
    /// keeps playing without a restart unless `overrideClip`, which restarts it.
    void ChangeBGMusic(const std::shared_ptr<engine::AudioClip>& clip, bool overrideClip);
    void PauseBGMusic();
    void UnPauseBGMusic();
    /// Resumes and restarts the music from its beginning.
    void ReplayBGMusic();

    // -- Players and the mixer ------------------------------------------------------------------
    /// Takes a player, starts the clip once or looping, routes it to the group of `mixerType`
    /// and returns it (nullptr for no clip). The caller gives it back with RecycleAudioItem.
    AudioItem* PlaySound(const std::shared_ptr<engine::AudioClip>& clip, AudioMixerGroupType mixerType,
                         bool isLoop);
    /// Puts a player at the back of the idle queue: any fade stopped, volume 1, under the
    /// manager's object, hidden. A player already idle is not queued twice.
    void RecycleAudioItem(AudioItem* item);
    /// Writes GetDbValue(value) to the mixer parameter of that type.
    void SetMixerVolume(AudioMixerGroupType mixerType, float value);
    /// Writes GetDbValue(value) to the mixer parameter of that name.
    void SetMixerVolume(const std::string& key, float value);
    /// Re-applies a group's volume from the settings (0, so -120 dB, while it is switched off).
    void ResetMixerVolumn(AudioMixerGroupType type);

    /// The mixer in use (mainMixer, or the audio system's).
    std::shared_ptr<engine::AudioMixer> Mixer() const;
    /// Players made so far (in use, idle and the music player).
    int CreatedAudioItemCount() const { return createdCount_; }

private:
    AudioItem* GetAudioItem();
    AudioItem* CreateAudioItem();
    std::shared_ptr<engine::AudioMixerGroup> GroupOf(AudioMixerGroupType type);

    int createdCount_ = 0;
    bool warnedNoPrefab_ = false;
    std::unordered_set<std::string> reportedMissingGroups_;
};

}  // namespace OrvikExtension::Audio
