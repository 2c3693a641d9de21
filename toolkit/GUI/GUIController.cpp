#include "toolkit/GUI/GUIController.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace OrvikExtension::GUI {

namespace {
constexpr const char* kPrefix = "[GuiController] ";
}

BaseGUI* GUIController::GetGUI(const std::string& name, bool (*isWanted)(const BaseGUI*)) {
    // Step 1: the screen made before, if it is still there and of the wanted class.
    if (auto it = instantiatedGUIs.find(name); it != instantiatedGUIs.end())
        if (BaseGUI* existing = it->second.Get(); existing && isWanted(existing)) return existing;

    // Step 2: the template.
    const std::string path = resourcePath + name;
    engine::GameObject* original = engine::Resources::TryLoad<engine::GameObject>(path);
    const BaseGUI* originalGui = nullptr;
    if (original)
        for (BaseGUI* g : original->GetComponents<BaseGUI>())
            if (isWanted(g)) originalGui = g;
    if (!originalGui) {
        engine::Log::Error("{}Cant find {}. Please check path and prefab name to instantiate this GUI.",
                           kPrefix, name);
        return nullptr;
    }

    // Step 3: the copy, under the controller; creating it sets the screen up.
    if (showLog) engine::Log::Info("{}Instantiated GUI: {}", kPrefix, name);
    BaseGUI* gui = engine::Instantiate(originalGui, transform());
    if (!gui) {
        engine::Log::Error("{}Cant find {}. Please check path and prefab name to instantiate this GUI.",
                           kPrefix, name);
        return nullptr;
    }
    gui->gameObject()->SetName(name);
    // Set up, but hidden: a screen shows and takes touches only once it is opened.
    gui->gameObject()->SetActive(false);
    if (engine::ui::Canvas* canvas = gui->MainCanvas()) canvas->worldCamera = mainCamera;
    instantiatedGUIs[name].Reset(gui);
    std::erase(creationOrder_, name);
    creationOrder_.push_back(name);
    return gui;
}

void GUIController::Open(const std::string& guiName) {
    if (BaseGUI* gui = GetGUI(guiName, [](const BaseGUI*) { return true; })) gui->Open();
}

void GUIController::Close(const std::string& guiName) {
    if (BaseGUI* gui = GetGUI(guiName, [](const BaseGUI*) { return true; })) gui->Close();
}

void GUIController::HideAllGUI() {
    const std::vector<std::string> order = creationOrder_;
    for (const std::string& name : order)
        if (auto it = instantiatedGUIs.find(name); it != instantiatedGUIs.end())
            if (BaseGUI* gui = it->second.Get()) gui->Close();
}

}  // namespace OrvikExtension::GUI
