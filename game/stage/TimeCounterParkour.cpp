/*
 * Runs a countdown as one float tween from the full time down to zero, with each update passed to
 * Show, which redraws the label and the ring. The tween handle is the state shared by start, stop
 * and destruction, and each of them kills an active tween before doing anything else with it.
 */
#include "game/stage/TimeCounterParkour.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/render/WorldSprite.h"
#include "engine/render/WorldText.h"
#include "engine/tween/ValueTweens.h"

void TimeCounterParkour::CountDown(float time, std::function<void()> finish) {
    gameObject()->SetActive(true);
    if (tween.IsActive()) tween.Kill(false);
    if (time <= 0.f) {
        // Nothing to count: end at once, as a finished countdown does.
        StopCountDown();
        if (finish) finish();
        return;
    }
    Show(time, time);
    // The value runs from time to 0 in time seconds, so with linear easing v is the number of
    // seconds left.
    tween = engine::tween::Float(time, 0.f, time, [this, time](float v) { Show(v, time); })
                .SetEase(engine::tween::Ease::Linear)
                .SetTarget(gameObject())
                .OnComplete([this, finish] {
                    gameObject()->SetActive(false);
                    if (finish) finish();
                });
}

void TimeCounterParkour::StopCountDown() {
    if (tween.IsActive()) tween.Kill(false);
    gameObject()->SetActive(false);
}

void TimeCounterParkour::OnDestroy() {
    if (tween.IsActive()) tween.Kill(false);
}

void TimeCounterParkour::Show(float remaining, float total) {
    if (engine::WorldText* label = text.Get()) {
        // Rounding up keeps 1 on the label until the end: 2.1 shows 3, 0.2 shows 1, and 0 appears
        // only at zero.
        label->text = engine::Format("{}", static_cast<int>(std::ceil(remaining)));
        label->color = remaining > kWarningSeconds ? engine::Color::White() : warningColor;
    }
    // CountDown returns early for times of zero or less, so total is positive in this division.
    if (engine::WorldSprite* ring = progressImage.Get()) ring->fillAmount = remaining / total;
}
