#pragma once
// The countdown label and ring shown over the character while a timed vehicle lasts.
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"

namespace engine {
class WorldSprite;
class WorldText;
}  // namespace engine

class TimeCounterParkour : public engine::Component {
public:
    /// Seconds left at or below which the text shows warningColor.
    static constexpr float kWarningSeconds = 3.f;

    /// Remaining whole seconds.
    engine::WeakRef<engine::WorldText> text;
    /// Text colour for the last 3 seconds.
    engine::Color warningColor = engine::Color(1.f, 0.25f, 0.2f, 1.f);
    /// Ring showing the remaining fraction (its fill amount).
    engine::WeakRef<engine::WorldSprite> progressImage;
    /// The running countdown, if any.
    engine::tween::Tween tween;

    /// Shows the label and counts `time` seconds (game time) down to 0, then hides it and calls
    /// `finish`. A running countdown is stopped first without calling its finish.
    void CountDown(float time, std::function<void()> finish = {});
    /// Stops the countdown without calling its finish and hides the label.
    void StopCountDown();

    void OnDestroy() override;

private:
    void Show(float remaining, float total);
};
