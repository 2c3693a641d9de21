#pragma once
// The click tutorial ("Prefabs/ClickTutorial", pooled): a darkened overlay over the whole
// canvas with a hole over one button and a pointing hand, until the player presses that button.
// Shown through OrvikEManager::ShowClickTutorial, which holds a pause meanwhile.
//
// Show(button, finish) stretches the overlay over its parent, cuts the hole (`mask`) to the
// button's size and place, plays the hand and listens to the button; the press runs the
// button's own handlers and `finish`, then the tutorial goes back to the pool. The hand points at
// the hole from the side towards the middle of the screen: from below a hole in the upper half,
// from above one in the lower half (under a bottom button it would sit over the banner strip).
#include <functional>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/GUI/IClickTutorial.h"
#include "toolkit/Pool/RecylableObject.h"

class ClickTutorial : public OrvikExtension::RecylableObject, public OrvikExtension::IClickTutorial {
public:
    /// The darkening overlay.
    engine::WeakRef<engine::ui::RectTransform> root;
    /// The hole over the button.
    engine::WeakRef<engine::ui::RectTransform> mask;
    /// The pointing hand; fired with "Play".
    engine::WeakRef<engine::Animator> handAnim;
    /// The hand's rectangle, a child of the hole, pointing up at it from below as authored (its
    /// distance from the hole's edge is kept when it moves above).
    engine::WeakRef<engine::ui::RectTransform> hand;
    std::function<void()> onFinish;
    engine::WeakRef<engine::ui::Button> currentButton;

    void Show(engine::ui::Button* button, std::function<void()> finish) override;
    /// The player pressed the button.
    void FinishTutorial();

private:
    /// Puts the hand below or above the hole, and restarts its bob from there.
    void PlaceHand(engine::ui::RectTransform& hole, engine::ui::RectTransform* overlay);

    engine::Connection buttonClick_;
    std::optional<float> handDistance_;
};
