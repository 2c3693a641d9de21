/*
 * Fades through a two-step tween sequence on the first target found, tagged with this component so
 * that Kill(this) ends it. OnStop looks the target up afresh, then writes the rest alpha.
 */
#include "toolkit/Animations/FadingSpriteRenderer.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace OrvikExtension::Animation {

namespace tw = engine::tween;

void FadingSpriteRenderer::Awake() {
    if (!mainSR) mainSR.Reset(GetComponent<engine::WorldSprite>());
    LoopingAnim::Awake();
}

ColorTarget FadingSpriteRenderer::Target() const {
    if (engine::WorldSprite* sprite = mainSR.Get()) return ColorTarget::Of(sprite);
    if (auto* graphic = GetComponent<engine::ui::Graphic>()) return ColorTarget::Of(graphic);
    // A null here yields an unset target, whose writes do nothing.
    return ColorTarget::Of(GetComponent<engine::ui::CanvasGroup>());
}

void FadingSpriteRenderer::OnPlay() {
    tw::Tweens::Kill(this);
    ColorTarget target = Target();
    // Must come before the sequence: with the defaults the alpha runs 0.5 to 1 to 0.5, so each
    // loop starts at the alpha where the last one ended.
    target.SetAlpha(fade);
    auto getter = [target] { return target.GetColor(); };
    auto setter = [target](engine::Color c) mutable { target.SetColor(c); };
    tw::NewSequence()
        .Append(tw::ToAlpha(getter, setter, fadeFull, timeDo).SetEase(tw::Ease::InOutSine))
        .Append(tw::ToAlpha(getter, setter, fade, timeDo2).SetEase(tw::Ease::InOutSine))
        .SetLoops(loop)
        .SetUnscaled()
        .SetId(this)
        .SetTarget(gameObject());
}

void FadingSpriteRenderer::OnStop() {
    tw::Tweens::Kill(this);
    Target().SetAlpha(fadeFull);
}

}  // namespace OrvikExtension::Animation
