#pragma once
// Registration of the toolkit's interface types (screens, graphic animations, list views and
// widgets) with the component registry; the app calls it once at start, after the engine's.
namespace OrvikExtension {

void RegisterToolkitGuiTypes();

}  // namespace OrvikExtension
