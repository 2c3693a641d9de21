#pragma once
// A count-down of seconds with a draining ring or bar: CountDown(time) shows the whole seconds
// left ("{0}", rounded down) and drains the fill from 1 to 0 over `time` seconds of game time,
// linearly. A second CountDown restarts from its own time with a full fill; the one it replaces
// never completes.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CountDownGroupC2 : public engine::Component {
public:
    engine::WeakRef<engine::ui::Image> progressImage;
    engine::WeakRef<engine::ui::Text> timeText;
    /// The running count-down.
    engine::tween::Tween tween;

    /// Seconds of game time. Zero or less shows "0" with an empty fill at once.
    void CountDown(float time);
    void OnDestroy() override;

private:
    void Show(float value, float time);
};
