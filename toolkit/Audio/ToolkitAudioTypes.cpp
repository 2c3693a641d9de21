/*
 * Enters the audio enum, the audio components and the settings switches in the component registry
 * under text names. Each Field call pairs a name with a member pointer and a short description,
 * which lets the registry reach that member on an instance. SettingToggle is entered before the
 * two switches that name it as their base.
 */
#include "toolkit/Audio/ToolkitAudioTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "toolkit/Audio/AudioItem.h"
#include "toolkit/Audio/AudioManager.h"
#include "toolkit/Audio/AudioMixerGroupType.h"
#include "toolkit/Audio/AudioToggle.h"
#include "toolkit/Audio/SettingToggle.h"
#include "toolkit/Audio/VibrateToggler.h"

namespace OrvikExtension {

void RegisterToolkitAudioTypes() {
    using namespace OrvikExtension::Audio;
    // A reference, so the registrations below go to the object Get returns and not to a copy.
    auto& registry = engine::ComponentRegistry::Get();

    // These texts match those of AudioMixerGroupTypeName; a new enum member needs an entry here
    // and a case there.
    registry.RegisterEnum<AudioMixerGroupType>("AudioMixerGroupType",
                                               {{"Master", AudioMixerGroupType::Master},
                                                {"BgMusic", AudioMixerGroupType::BgMusic},
                                                {"SFX", AudioMixerGroupType::SFX}});
    registry.Register<AudioItem>("AudioItem")
        .Field("source", &AudioItem::source, "the AudioSource played through; empty: the one on the object");
    // The mixer is the audio system's (content/Audio/mixer.json) unless code sets mainMixer.
    registry.Register<AudioManager>("AudioManager")
        .Field("audioItemPrefab", &AudioManager::audioItemPrefab,
               "template of new players (AudioSource + AudioItem); empty: plain players")
        .Field("defaultBGMusicVolume", &AudioManager::defaultBGMusicVolume,
               "music volume 0..1 until the player sets one")
        .Field("defaultSfxVolume", &AudioManager::defaultSfxVolume,
               "effects volume 0..1 until the player sets one")
        .Field("buttonClickAudio", &AudioManager::buttonClickAudio,
               "clip of every button click (\"Audio/click\")");

    // The settings screen's switches (namespace GUI), over a ToggleButton on the same object.
    registry.Register<GUI::SettingToggle>("SettingToggle")
        .Field("toggle", &GUI::SettingToggle::toggle, "the ToggleButton; empty: the one on the object");
    // The second template argument names the base type, whose own registration above holds the
    // toggle field, so only mixerType is added here.
    registry.Register<GUI::AudioToggle, GUI::SettingToggle>("AudioToggle")
        .Field("mixerType", &GUI::AudioToggle::mixerType, "group switched: Master, BgMusic or SFX");
    // No field of its own: the setting it switches is fixed in its code, unlike the group of an
    // AudioToggle.
    registry.Register<GUI::VibrateToggler, GUI::SettingToggle>("VibrateToggler");
}

}  // namespace OrvikExtension
