#pragma once
// Registers the audio manager, its sound players, the settings switches (AudioToggle,
// VibrateToggler) and the AudioMixerGroupType enum with the component registry. Called once by
// the app at start, after engine::RegisterAudioTypes() and the widgets' registration.
namespace OrvikExtension {

void RegisterToolkitAudioTypes();

}  // namespace OrvikExtension
