/*
 * Runs a coroutine that starts one colour tween at a time and waits for it to end. The tweens and
 * the coroutine are separate, so OnStop has to end both: the tweens through their shared id, the
 * coroutine through routine_, where 0 means none is held.
 */
#include "toolkit/Animations/ColoringAnim.h"

#include <functional>

#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTweens.h"

namespace tw = engine::tween;
using OrvikExtension::Animation::ColorTarget;

std::string ColoringAnim::TweenId() const {
    return "ColoringAnim" + std::to_string(GetInstanceID());
}

void ColoringAnim::Awake() {
    if (!spriteRenderer) spriteRenderer.Reset(GetComponent<engine::WorldSprite>());
    if (!image) image.Reset(GetComponent<engine::ui::Image>());
    LoopingAnim::Awake();
}

ColorTarget ColoringAnim::Target() const {
    if (engine::WorldSprite* sprite = spriteRenderer.Get()) return ColorTarget::Of(sprite);
    if (engine::ui::Image* picture = image.Get()) return ColorTarget::Of(picture);
    return {};
}

void ColoringAnim::OnPlay() {
    // Without this a second Play would leave two cycles running.
    OnStop();
    routine_ = StartCoroutine(IEColoring());
}

void ColoringAnim::OnStop() {
    tw::Tweens::Kill(TweenId());
    if (routine_ != 0) StopCoroutine(routine_);
    routine_ = 0;
}

engine::Routine ColoringAnim::IEColoring() {
    const std::string id = TweenId();
    while (true) {
        // Indexed, so designers may change the list while it plays.
        for (size_t i = 0; i < colors.size(); ++i) {
            // Looked up again for each colour, so a sprite lost during the cycle gives way to the
            // image at the next step.
            ColorTarget target = Target();
            if (!target.IsSet()) {
                co_await engine::NextFrame();
                continue;
            }
            auto getter = [target] { return target.GetColor(); };
            auto setter = [target](engine::Color c) mutable { target.SetColor(c); };
            tw::Tween change = tw::To(getter, setter, colors[i], timeDo)
                                   .SetEase(tw::Ease::Linear)
                                   .SetUnscaled()
                                   .SetId(id)
                                   .SetTarget(gameObject());
            std::function<bool()> changing = [change] { return change.IsActive(); };
            co_await engine::WaitWhile(changing);
        }
        // Also yields when colors is empty; without it the outer loop would spin forever and never
        // hand control back.
        co_await engine::NextFrame();
    }
}
