#pragma once
// Registers the toolkit base's component and struct types with the component registry, so
// templates can hold them and Instantiate can copy them. Called once by the app at start.
namespace OrvikExtension {

void RegisterToolkitBaseTypes();

}  // namespace OrvikExtension
