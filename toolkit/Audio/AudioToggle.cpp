/*
 * Links a settings switch to the stored on/off flag of the group in mixerType, looked up at each
 * call.
 */
#include "toolkit/Audio/AudioToggle.h"

#include "toolkit/Audio/OrvikAudioSettings.h"

namespace OrvikExtension::GUI {

bool AudioToggle::StartState() {
    return Audio::OrvikAudioSettings::IsOn(mixerType);
}

void AudioToggle::OnToggle(bool value) {
    Audio::OrvikAudioSettings::SetOn(mixerType, value);
}

}  // namespace OrvikExtension::GUI
