#pragma once
// The player's audio choices, per mixer group, kept in the settings store:
//   "is_audio_on_" + type name    bool as int 1/0, default true     the group is switched on
//   "audio_volumn_" + type name   float 0..1, default defaultVolums  the group's volume
// (type names "Master", "BgMusic", "SFX": the music volume lives under "audio_volumn_BgMusic").
// Every change raises an event the audio manager listens to, so the mixer follows at once.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "toolkit/Audio/AudioMixerGroupType.h"
#include "toolkit/Datas/StoredKey.h"

namespace OrvikExtension::Audio {

class OrvikAudioSettings {
public:
    // Stored keys (prefixes followed by the type name) and their defaults, declared once.
    static constexpr StoredKey<bool> kIsAudioOn{"is_audio_on_", true};  ///< + type name; group switched on
    /// + type name; the group's volume, 0..1. Its default comes from defaultVolums.
    static constexpr StoredKey<float> kAudioVolumn{"audio_volumn_", 1.f};

    /// Default volume per type, indexed by the type's value: 1.0 for each type on first use; the
    /// audio manager sets the music and effects entries from its own defaults when it starts.
    static inline std::vector<float> defaultVolums;

    /// Raised after a group is switched on or off.
    static inline engine::Event<AudioMixerGroupType> OnChangeAudioState;
    /// Raised after a group's volume is set.
    static inline engine::Event<AudioMixerGroupType> OnChangeAudioVolumn;

    /// The stored switch (default true).
    static bool IsOn(AudioMixerGroupType type);
    /// Stores the switch, then raises OnChangeAudioState(type).
    static void SetOn(AudioMixerGroupType type, bool value);
    /// SetOn(type, !IsOn(type)).
    static void Toggle(AudioMixerGroupType type);
    /// Stores the volume (linear 0..1), then raises OnChangeAudioVolumn(type).
    static void SetVolumn(AudioMixerGroupType type, float value);
    /// 0 while the group is switched off; otherwise the stored volume, or the default.
    static float GetVolumn(AudioMixerGroupType type);
    /// Sets the default volume of the type.
    static void SetDefault(AudioMixerGroupType type, float value);
    /// The default volume of the type (1 for a type outside the list).
    static float GetDefault(AudioMixerGroupType type);

    /// "is_audio_on_" + type name.
    static std::string IsOnKey(AudioMixerGroupType type);
    /// "audio_volumn_" + type name.
    static std::string VolumnKey(AudioMixerGroupType type);

private:
    static void EnsureDefaults();
};

}  // namespace OrvikExtension::Audio
