#pragma once
// An authoring aid for the screen templates: opens the screens named in `background` (the HUD
// and coin bar by default) and then the one named by the environment variable
// OBBY_PREVIEW_SCREEN (or `screen`), so a screenshot shows one screen as the player sees it:
//
//   OBBY_PREVIEW_SCREEN=ClearStageGUI xvfb-run -a -s "-screen 0 720x1280x24"
//       ./build/obby --scene screens --screenshot /tmp/clear.png --frames 90   (one line)
//
// OBBY_PREVIEW_SCREEN=ClickTutorial shows the click tutorial over the HUD's shop button.
// Only the preview scene (content/scenes/screens.json) carries it.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class ScreenPreview : public engine::Component {
public:
    /// Opened first, in order.
    std::vector<std::string> background{"PlayGUIParkour", "CurrencyGUI"};
    /// Opened last unless OBBY_PREVIEW_SCREEN names another.
    std::string screen;

    void Start() override;
};
