#pragma once
// Registration of the screen framework's types (screens, graphic animations) with the component
// registry. RegisterToolkitGuiTypes (toolkit/Widgets) calls it with the widgets'.
namespace OrvikExtension::GUI {

void RegisterGuiFrameworkTypes();

}  // namespace OrvikExtension::GUI
