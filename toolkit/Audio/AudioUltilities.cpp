/*
 * Maps a mixer group to its names in the mixer and turns a linear volume into decibels. In both
 * lookups SFX and unlisted values leave the switch and share the effects return.
 */
#include "toolkit/Audio/AudioUltilities.h"

#include <cmath>

namespace OrvikExtension::Audio {

std::string_view AudioUltilities::GetMixerGroupName(AudioMixerGroupType type) {
    switch (type) {
        case AudioMixerGroupType::Master:
            return kMasterGroup;
        case AudioMixerGroupType::BgMusic:
            return kBgMusicGroup;
        case AudioMixerGroupType::SFX:
            break;
    }
    return kSfxGroup;
}

std::string_view AudioUltilities::GetVolumeParameter(AudioMixerGroupType type) {
    switch (type) {
        case AudioMixerGroupType::Master:
            return kMasterVolume;
        case AudioMixerGroupType::BgMusic:
            return kBgMusicVolume;
        case AudioMixerGroupType::SFX:
            break;
    }
    return kSfxVolume;
}

float AudioUltilities::GetDbValue(float value) {
    // The offset keeps log10 away from 0 (-120 dB at silence).
    constexpr float kOffset = 0.000001f;
    // Written as !(value > 0) so that NaN, which fails the comparison, is caught too; isfinite
    // adds positive infinity. Values above 1 pass unchanged: 2 gives about +6 dB.
    if (!(value > 0.f) || !std::isfinite(value)) value = 0.f;
    return 20.f * std::log10(value + kOffset);
}

}  // namespace OrvikExtension::Audio
