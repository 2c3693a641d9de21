#pragma once
// The ad-break popup: counts `timeWait` real seconds down ("{0}", rounded up, with a draining
// ring), then shows an interstitial ("ad_break") and closes when the ad manager calls back.
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/GUI/BasePauseGUI.h"

class WaitAdsGUIC2 : public OrvikExtension::GUI::BasePauseGUI {
public:
    engine::WeakRef<engine::ui::Text> timeText;
    /// Seconds of real time before the ad.
    float timeWait = 3.f;
    engine::WeakRef<engine::ui::Image> progressImage;
    /// The running count-down.
    engine::tween::Tween tween;

    void SetUp() override;
    void Open() override;
    void OnDestroy() override;

private:
    void Show(float value);
    void OnCountDownEnd();
};
