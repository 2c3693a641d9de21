#pragma once
// Creates screens from their templates the first time they are asked for, keeps them, and opens
// and closes them. A screen of class T is the template resourcePath + T's class name
// ("GUI/RateGUI"); created as a child of the controller's object, named after the class, with
// its canvas' camera set to mainCamera. Creating it runs its SetUp; the new screen is then
// inactive until it is opened.
//
//   GUIController::Ins()->Open<RateGUI>();
//   GUIController::Ins()->GetGUI<PlayGUIParkour>()->OnClose([] { ... });
//
// A missing template is logged as an error (always) and yields no screen; the typed Open and
// Close then do nothing. Information lines are written only with showLog. Every line starts
// with "[GuiController] ".
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/WeakRef.h"
#include "toolkit/Common/AutoInstantiateSingletonOrvik.h"
#include "toolkit/Common/TypeName.h"
#include "toolkit/GUI/BaseGUI.h"

namespace engine {
class Camera;
}

namespace OrvikExtension::GUI {

class GUIController : public AutoInstantiateSingletonOrvik<GUIController> {
public:
    /// Write information lines to the log.
    bool showLog = false;
    /// Screens created so far, by name.
    std::map<std::string, engine::WeakRef<BaseGUI>> instantiatedGUIs;
    /// Given to each created screen's canvas as its camera (may be empty).
    engine::WeakRef<engine::Camera> mainCamera;
    /// Resource folder of the screen templates.
    std::string resourcePath = "GUI/";

    template <class T>
    T* Open() {
        T* gui = GetGUI<T>();
        if (gui) gui->Open();
        return gui;
    }
    template <class T>
    T* Close() {
        T* gui = GetGUI<T>();
        if (gui) gui->Close();
        return gui;
    }
    /// The screen named `name` (T's class name by default), created on first use.
    template <class T>
    T* GetGUI(std::string name = {}) {
        static_assert(std::is_base_of_v<BaseGUI, T>, "screens derive BaseGUI");
        if (name.empty()) name = ClassName<T>();
        return dynamic_cast<T*>(
            GetGUI(name, [](const BaseGUI* g) { return dynamic_cast<const T*>(g) != nullptr; }));
    }
    /// The same by name, for a screen of any class.
    void Open(const std::string& guiName);
    void Close(const std::string& guiName);
    /// Closes every created screen, in the order they were created.
    void HideAllGUI();

    /// T's class name as templates name it (its registered type name).
    template <class T>
    static std::string ClassName() {
        if (const engine::TypeInfo* type = engine::ComponentRegistry::Get().Find<T>()) return type->name();
        return ReadableTypeName<T>();
    }

private:
    BaseGUI* GetGUI(const std::string& name, bool (*isWanted)(const BaseGUI*));
    std::vector<std::string> creationOrder_;
};

}  // namespace OrvikExtension::GUI
