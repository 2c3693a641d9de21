#pragma once
// Questions about the screen classes linked into the program (asked of the component registry,
// where every screen class registers itself).
#include <string>
#include <vector>

namespace OrvikExtension::GUI {

class BaseGUIExtension {
public:
    /// The class names of every registered screen class that can be created (abstract bases left out).
    static std::vector<std::string> AllImplements();
};

}  // namespace OrvikExtension::GUI
