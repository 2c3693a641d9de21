/*
 * Sets the group to the opposite state's alpha, then tweens it to the wanted one in real time,
 * reporting through the tween's completion.
 */
#include "toolkit/GUI/GraphicFade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/ValueTweens.h"

namespace OrvikExtension::Animation {

GraphicFade::GraphicFade() {
    // Alpha defaults to 1 for both states; with 0 here, showing runs from 0 to 1 rather than 1 to
    // 1.
    hiddenConfigs.Alpha = 0.f;
}

void GraphicFade::Awake() {
    Group();
}

engine::ui::CanvasGroup* GraphicFade::Group() {
    if (!group) {
        auto* g = GetComponent<engine::ui::CanvasGroup>();
        group.Reset(g ? g : gameObject()->AddComponent<engine::ui::CanvasGroup>());
    }
    return group.Get();
}

void GraphicFade::PlayAnimation(GraphicState state, std::function<void()> finish) {
    engine::ui::CanvasGroup* g = Group();
    g->alpha = GetOpositeConfigs(state).Alpha;
    const GraphicFadeConfig& to = GetConfigs(state);
    doingTween.Kill();
    engine::WeakRef<engine::ui::CanvasGroup> ref(g);
    // The tween outlives this call, so it holds a weak reference and does nothing once the group
    // is destroyed.
    doingTween = engine::tween::To([ref] { return ref ? ref->alpha : 0.f; },
                                   [ref](float a) {
                                       if (ref) ref->alpha = a;
                                   },
                                   to.Alpha, to.TimeDo)
                     .SetEase(to.Ease)
                     .SetUnscaled()
                     .SetTarget(this)
                     .OnComplete(std::move(finish));
}

void GraphicFade::ApplyConfigs(const GraphicFadeConfig& configs) {
    Group()->alpha = configs.Alpha;
}

}  // namespace OrvikExtension::Animation
