#include "game/screens/CountDownGroupC2.h"

#include <algorithm>
#include <cmath>
#include "engine/core/Format.h"

#include "engine/core/GameObject.h"
#include "engine/tween/ValueTweens.h"

void CountDownGroupC2::CountDown(float time) {
    // Step 1: full fill; the count-down still running stops where it is, without completing.
    if (engine::ui::Image* fill = progressImage.Get()) fill->SetFillAmount(1.f);
    tween.Kill(false);
    if (!(time > 0.f)) {
        Show(0.f, 1.f);
        return;
    }
    // Step 2: run the value down to 0 over `time` seconds, linearly, on game time.
    Show(time, time);
    tween = engine::tween::Float(time, 0.f, time, [this, time](float value) { Show(value, time); })
                .SetEase(engine::tween::Ease::Linear)
                .SetTarget(gameObject());
}

void CountDownGroupC2::Show(float value, float time) {
    if (engine::ui::Text* text = timeText.Get())
        text->text = engine::Format("{}", static_cast<long long>(std::floor(std::max(value, 0.f))));
    if (engine::ui::Image* fill = progressImage.Get()) fill->SetFillAmount(std::max(value, 0.f) / time);
}

void CountDownGroupC2::OnDestroy() {
    tween.Kill(false);
}
