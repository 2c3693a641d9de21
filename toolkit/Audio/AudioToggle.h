#pragma once
// The settings screen's on/off switch of one mixer group (master, music or effects).
#include "toolkit/Audio/AudioMixerGroupType.h"
#include "toolkit/Audio/SettingToggle.h"

namespace OrvikExtension::GUI {

class AudioToggle : public SettingToggle {
public:
    /// The group switched. Default Master.
    Audio::AudioMixerGroupType mixerType = Audio::AudioMixerGroupType::Master;

    /// OrvikAudioSettings::IsOn(mixerType).
    bool StartState() override;
    /// OrvikAudioSettings::SetOn(mixerType, value): stored, and the mixer follows.
    void OnToggle(bool value) override;
};

}  // namespace OrvikExtension::GUI
