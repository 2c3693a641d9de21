/*
 * Opens the background screens and then the chosen one, or the click tutorial, when the scene
 * starts.
 */
#include "game/screens/ScreenPreview.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "game/screens/PlayGUIParkour.h"
#include "toolkit/Common/OrvikEManager.h"
#include "toolkit/GUI/GUIController.h"

namespace {
// Not a screen: the click tutorial over the HUD's shop button.
constexpr const char* kClickTutorialPreview = "ClickTutorial";
}  // namespace

void ScreenPreview::Start() {
    std::string shown = screen;
    // A variable that is unset or empty leaves the scene's own choice in place.
    if (const char* fromEnv = std::getenv("OBBY_PREVIEW_SCREEN"); fromEnv && *fromEnv) shown = fromEnv;
    auto* controller = OrvikExtension::GUI::GUIController::Ins();
    // The chosen screen is skipped here so that it is opened once, after the others.
    for (const std::string& name : background)
        if (name != shown) controller->Open(name);
    if (shown.empty()) return;
    engine::Log::Info("Screen preview: {}", shown);
    if (shown != kClickTutorialPreview) {
        controller->Open(shown);
        return;
    }
    PlayGUIParkour* hud = controller->Open<PlayGUIParkour>();
    // The tutorial points at a live button, so without an open HUD or its shop button nothing is
    // shown.
    if (hud && hud->shopButton)
        OrvikExtension::OrvikEManager::Ins()->ShowClickTutorial(hud->MainCanvas(), hud->shopButton.Get(), [] {
            engine::Log::Info("Screen preview: click tutorial finished");
        });
}
