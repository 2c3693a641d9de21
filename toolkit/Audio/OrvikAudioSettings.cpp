/*
 * Reads and writes each group's switch and volume in the settings store, under keys made of a
 * prefix and the type name. Setters store first and raise the event afterwards, so a listener that
 * reads the setting back finds the new value. Switch and volume are separate entries, so switching
 * a group off leaves its volume stored.
 */
#include "toolkit/Audio/OrvikAudioSettings.h"

#include "engine/platform/Prefs.h"
#include "toolkit/Datas/PrefsExtension.h"

namespace OrvikExtension::Audio {

namespace {
/// Master, BgMusic and SFX.
constexpr size_t kTypeCount = 3;

bool InList(AudioMixerGroupType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && static_cast<size_t>(index) < OrvikAudioSettings::defaultVolums.size();
}
}  // namespace

void OrvikAudioSettings::EnsureDefaults() {
    // Only grows the list, so defaults already set survive: with one entry present, the other two
    // are filled with 1.
    if (defaultVolums.size() < kTypeCount) defaultVolums.resize(kTypeCount, 1.f);
}

std::string OrvikAudioSettings::IsOnKey(AudioMixerGroupType type) {
    return std::string(kIsAudioOn.key) + AudioMixerGroupTypeName(type);
}

std::string OrvikAudioSettings::VolumnKey(AudioMixerGroupType type) {
    return std::string(kAudioVolumn.key) + AudioMixerGroupTypeName(type);
}

bool OrvikAudioSettings::IsOn(AudioMixerGroupType type) {
    return PrefsExtension::GetBool(IsOnKey(type), kIsAudioOn.defaultValue);
}

void OrvikAudioSettings::SetOn(AudioMixerGroupType type, bool value) {
    PrefsExtension::SetBool(IsOnKey(type), value);
    OnChangeAudioState.Invoke(type);
}

void OrvikAudioSettings::Toggle(AudioMixerGroupType type) {
    SetOn(type, !IsOn(type));
}

void OrvikAudioSettings::SetVolumn(AudioMixerGroupType type, float value) {
    engine::Prefs::SetFloat(VolumnKey(type), value);
    OnChangeAudioVolumn.Invoke(type);
}

float OrvikAudioSettings::GetVolumn(AudioMixerGroupType type) {
    // The switch wins over the volume: with 0.7 stored, this gives 0 while the group is off and
    // 0.7 once it is on again.
    if (!IsOn(type)) return 0.f;
    return engine::Prefs::GetFloat(VolumnKey(type), GetDefault(type));
}

void OrvikAudioSettings::SetDefault(AudioMixerGroupType type, float value) {
    EnsureDefaults();
    // A type outside the list is ignored silently.
    if (InList(type)) defaultVolums[static_cast<size_t>(type)] = value;
}

float OrvikAudioSettings::GetDefault(AudioMixerGroupType type) {
    EnsureDefaults();
    return InList(type) ? defaultVolums[static_cast<size_t>(type)] : kAudioVolumn.defaultValue;
}

}  // namespace OrvikExtension::Audio
