#pragma once
// The screen shown during play. Its own code wires the pause button (opens the settings), the
// shop button (opens the skin screen), the full-shop button (opens the shop) and the hide button
// (ToggleAlpha), swaps the on-foot controls for the flight controls while the character rides a flying
// vehicle (ToggleFly), and hides the camera hint the first time the player turns the camera (OnUseRotate).
// The display widgets and controls it carries are placed in its template.
//
// Created once and reused: the set-up runs once, so its subscriptions are made once; closing
// and reopening it (death and revive) keeps isShowing and isUseRotateCameraTemp.
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "toolkit/GUI/BaseGUI.h"

namespace engine {
class GameObject;
}

class PlayGUIParkour : public OrvikExtension::GUI::BaseGUI {
public:
    engine::WeakRef<engine::ui::Button> pauseButton;
    engine::WeakRef<engine::ui::Button> shopButton;
    /// Opens the full shop (skins and hats with a turning preview).
    engine::WeakRef<engine::ui::Button> fullShopButton;
    engine::WeakRef<engine::ui::Button> toggleAlphaButton;
    /// Controls shown while the character flies.
    engine::WeakRef<engine::GameObject> flyGroup;
    /// Controls shown while the character is on foot.
    engine::WeakRef<engine::GameObject> normalGroup;
    /// The hint that shows how to turn the camera.
    engine::WeakRef<engine::GameObject> cameraTutorial;
    /// The HUD is visible (the hide button flips it).
    bool isShowing = true;
    /// The player has turned the camera since the HUD was created.
    bool isUseRotateCameraTemp = false;

    void SetUp() override;

    /// Shows flyGroup when flying, normalGroup otherwise.
    void ToggleFly(bool isFly);
    /// The first camera drag hides the camera hint for good; later drags do nothing.
    void OnUseRotate(engine::Vec2 delta);
    /// Hides or shows the whole HUD through its canvas group's alpha; the controls stay
    /// active and pressable.
    void ToggleAlpha();
};
