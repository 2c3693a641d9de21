/*
 * Declares an animation whose two configurations supply anchored positions; PlayAnimation starts
 * from the opposite state's, and KillAnimation leaves the element wherever it has got to.
 */
#pragma once
// Moves the element's anchored position between the two states' positions.
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/GUI/BaseGraphicAnim.h"

namespace OrvikExtension::Animation {

class GraphicMove : public GraphicAnim<MoveConfigs> {
public:
    // Filled by Target, which looks it up again whenever it is empty.
    engine::WeakRef<engine::ui::RectTransform> target;
    engine::tween::Tween moveTween;

    void Awake() override;
    void PlayAnimation(GraphicState state, std::function<void()> finish) override;
    void KillAnimation() override { moveTween.Kill(); }
    void ApplyConfigs(const MoveConfigs& configs) override;

private:
    engine::ui::RectTransform* Target();
};

}  // namespace OrvikExtension::Animation
