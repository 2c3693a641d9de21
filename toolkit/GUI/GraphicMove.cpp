/*
 * Places the element at the opposite state's anchored position, then tweens it to the wanted one
 * in real time. Target finds the rect transform on demand, so playing does not depend on Awake
 * having run.
 */
#include "toolkit/GUI/GraphicMove.h"

#include "engine/core/GameObject.h"
#include "engine/tween/ValueTweens.h"

namespace OrvikExtension::Animation {

void GraphicMove::Awake() {
    Target();
}

engine::ui::RectTransform* GraphicMove::Target() {
    if (!target) target.Reset(GetComponent<engine::ui::RectTransform>());
    return target.Get();
}

void GraphicMove::PlayAnimation(GraphicState state, std::function<void()> finish) {
    engine::ui::RectTransform* rt = Target();
    if (!rt) {
        // With nothing to move, completion is still reported, or the GUIAnim's count would never
        // reach zero and its finish would not run.
        if (finish) finish();
        return;
    }
    rt->SetAnchoredPosition(GetOpositeConfigs(state).AnchorPosition);
    moveTween.Kill();
    const MoveConfigs& to = GetConfigs(state);
    // Weak, because the tween keeps running after this call and the element may be destroyed
    // before it ends.
    engine::WeakRef<engine::ui::RectTransform> ref(rt);
    moveTween = engine::tween::To([ref] { return ref ? ref->anchoredPosition() : engine::Vec2(0.f); },
                                  [ref](engine::Vec2 p) {
                                      if (ref) ref->SetAnchoredPosition(p);
                                  },
                                  to.AnchorPosition, to.TimeDo)
                    .SetEase(to.Ease)
                    .SetUnscaled()
                    .SetTarget(this)
                    .OnComplete(std::move(finish));
}

void GraphicMove::ApplyConfigs(const MoveConfigs& configs) {
    if (engine::ui::RectTransform* rt = Target()) rt->SetAnchoredPosition(configs.AnchorPosition);
}

}  // namespace OrvikExtension::Animation
