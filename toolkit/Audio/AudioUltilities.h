#pragma once
// Names in the game's mixer (content/Audio/mixer.json) and the volume conversion:
//   Master            group "Master"   parameter "MasterVolume"
//   BgMusic           group "BgMusic"  parameter "BgMusicVolume"
//   SFX (and any      group "Sfx"      parameter "SfxVolume"
//   other value)
// Volumes are linear 0..1 and written to the mixer in decibels: 20 x log10(value + 0.000001),
// so 1 is about 0 dB, 0.5 about -6 dB and 0 is -120 dB (silent).
#include <string_view>

#include "toolkit/Audio/AudioMixerGroupType.h"

namespace OrvikExtension::Audio {

class AudioUltilities {
public:
    static constexpr std::string_view kMasterGroup = "Master";
    static constexpr std::string_view kBgMusicGroup = "BgMusic";
    static constexpr std::string_view kSfxGroup = "Sfx";
    static constexpr std::string_view kMasterVolume = "MasterVolume";
    static constexpr std::string_view kBgMusicVolume = "BgMusicVolume";
    static constexpr std::string_view kSfxVolume = "SfxVolume";

    /// The mixer group sounds of this type are routed to.
    static std::string_view GetMixerGroupName(AudioMixerGroupType type);
    /// The mixer's exposed volume parameter of this type.
    static std::string_view GetVolumeParameter(AudioMixerGroupType type);
    /// Decibels of a linear volume: 20 x log10(value + 0.000001). A negative or non-finite value
    /// counts as 0 (-120 dB), so a bad stored volume silences the group instead of breaking it.
    static float GetDbValue(float value);
};

}  // namespace OrvikExtension::Audio
