#include "game/screens/ScreenPreview.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "toolkit/GUI/GUIController.h"

void ScreenPreview::Start() {
    std::string shown = screen;
    if (const char* fromEnv = std::getenv("OBBY_PREVIEW_SCREEN"); fromEnv && *fromEnv) shown = fromEnv;
    auto* controller = OrvikExtension::GUI::GUIController::Ins();
    for (const std::string& name : background)
        if (name != shown) controller->Open(name);
    if (!shown.empty()) {
        engine::Log::Info("Screen preview: {}", shown);
        controller->Open(shown);
    }
}
