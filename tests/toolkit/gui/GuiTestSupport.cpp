/*
 * Makes the component types that the screen tests load by name known to the registry: the UI,
 * toolkit and GUI framework types first, then the logging screens with their bases.
 */
#include "tests/toolkit/gui/GuiTestSupport.h"

#include "engine/assets/ComponentRegistry.h"
#include "toolkit/ToolkitTypes.h"

namespace OrvikExtension::test {

void GuiTest::RegisterTypes() {
    engine::ui::RegisterUiTypes();
    RegisterToolkitBaseTypes();
    GUI::RegisterGuiFrameworkTypes();
    auto& r = engine::ComponentRegistry::Get();
    r.Register<TestPopupGUI, GUI::BasePopupGUI>("TestPopupGUI");
    r.Register<TestPauseGUI, GUI::BasePauseGUI>("TestPauseGUI");
    r.Register<OtherPauseGUI, GUI::BasePauseGUI>("OtherPauseGUI");
}

}  // namespace OrvikExtension::test
