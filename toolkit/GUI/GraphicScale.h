#pragma once
// Scales the element between the two states' scales, after `delayPlay` real seconds. With
// `mustWait` false it reports completion at once, so a GUIAnim does not wait for it.
#include "engine/tween/Tween.h"
#include "toolkit/GUI/BaseGraphicAnim.h"

namespace OrvikExtension::Animation {

class GraphicScale : public GraphicAnim<ScaleConfigs> {
public:
    engine::tween::Tween doingTween;

    GraphicScale();
    void PlayAnimation(GraphicState state, std::function<void()> finish) override;
    void KillAnimation() override { doingTween.Kill(); }
    void ApplyConfigs(const ScaleConfigs& configs) override;
};

}  // namespace OrvikExtension::Animation
