#pragma once
// Plays a screen's show and hide animations together. When created it collects every graphic
// animation of its object and of its descendants that are active at that moment (those with
// ControlByGUIAnim); PlayAnim plays them all towards a state and runs `finish` once, when the
// last one reports. While they play, the screen's canvas group takes `animatingInteractable`
// (false: no input until the animation is done). A play interrupted by another play stops the
// first one's tweens, so only the second reports.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/CanvasGroup.h"
#include "toolkit/GUI/BaseGraphicAnim.h"

namespace OrvikExtension::Animation {

class GUIAnim : public engine::Component {
public:
    /// Interactable while animating.
    bool animatingInteractable = true;
    /// Opening shows the visible state at once.
    bool skipOpenAnim = false;
    /// Closing shows the hidden state at once.
    bool skipCloseAnim = false;
    std::vector<engine::WeakRef<BaseGraphicAnim>> anims;
    engine::WeakRef<engine::ui::CanvasGroup> group;

    void Awake() override;
    /// Plays every collected animation towards `state`; `finish` runs once when all are done
    /// (before PlayAnim returns when nothing needs playing).
    void PlayAnim(GraphicState state, std::function<void()> finish);
    /// False when the state's skip flag is set or nothing was collected.
    bool NeedPlayAnim(GraphicState state) const;
};

}  // namespace OrvikExtension::Animation
