/*
 * Asks the component registry for the types derived from BaseGUI and returns their registered
 * names, in the order the registry gives them.
 */
#include "toolkit/GUI/BaseGUIExtension.h"

#include "engine/assets/ComponentRegistry.h"
#include "toolkit/GUI/BaseGUI.h"

namespace OrvikExtension::GUI {

std::vector<std::string> BaseGUIExtension::AllImplements() {
    std::vector<std::string> names;
    for (const engine::TypeInfo* type : engine::ComponentRegistry::Get().DerivedFrom<BaseGUI>(true))
        names.push_back(type->name());
    return names;
}

}  // namespace OrvikExtension::GUI
