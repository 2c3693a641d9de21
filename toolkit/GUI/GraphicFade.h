#pragma once
// Fades the canvas group on its object between the two states' alphas (a group is added when
// the object has none).
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "toolkit/GUI/BaseGraphicAnim.h"

namespace OrvikExtension::Animation {

class GraphicFade : public GraphicAnim<GraphicFadeConfig> {
public:
    engine::WeakRef<engine::ui::CanvasGroup> group;
    engine::tween::Tween doingTween;

    GraphicFade();
    void Awake() override;
    void PlayAnimation(GraphicState state, std::function<void()> finish) override;
    void KillAnimation() override { doingTween.Kill(); }
    void ApplyConfigs(const GraphicFadeConfig& configs) override;

private:
    engine::ui::CanvasGroup* Group();
};

}  // namespace OrvikExtension::Animation
