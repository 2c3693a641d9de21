/*
 * Turns a mixer group into text; a value cast from outside the enum matches no case and comes back
 * as digits, so 7 gives "7".
 */
#include "toolkit/Audio/AudioMixerGroupType.h"

namespace OrvikExtension::Audio {

std::string AudioMixerGroupTypeName(AudioMixerGroupType type) {
    switch (type) {
        case AudioMixerGroupType::Master:
            return "Master";
        case AudioMixerGroupType::BgMusic:
            return "BgMusic";
        case AudioMixerGroupType::SFX:
            return "SFX";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace OrvikExtension::Audio
