#pragma once
// Registers the looping and one-shot animations (and the enums their fields use, the tween
// library's Ease among them) with the component registry. Called once by the app at start,
// after the engine's own registrations.
namespace OrvikExtension {

void RegisterToolkitAnimationTypes();

}  // namespace OrvikExtension
