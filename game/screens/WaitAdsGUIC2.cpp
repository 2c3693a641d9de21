/*
 * Chains a countdown, an ad and the closing of the popup. Open animates the remaining time down to
 * 0, Show draws each value, and the end of the animation requests the ad; a wait of 0 or less goes
 * straight to the ad.
 */
#include "game/screens/WaitAdsGUIC2.h"

#include <algorithm>
#include <cmath>
#include "engine/core/Format.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/ValueTweens.h"
#include "game/screens/ScreenAds.h"
#include "game/screens/ScreenOrder.h"

void WaitAdsGUIC2::SetUp() {
    BasePauseGUI::SetUp();
    ScreenOrder::Apply(*this);
}

void WaitAdsGUIC2::Open() {
    BasePauseGUI::Open();
    engine::Log::Info("Show ads: ");
    // Stops a countdown left from an earlier opening, so that it cannot request a second ad.
    tween.Kill(false);
    const float wait = std::max(timeWait, 0.f);
    Show(wait);
    if (wait <= 0.f) {
        OnCountDownEnd();
        return;
    }
    tween = engine::tween::Float(wait, 0.f, wait, [this](float value) { Show(value); })
                .SetEase(engine::tween::Ease::Linear)
                .SetUnscaled()
                .SetTarget(gameObject())
                .OnComplete([this] { OnCountDownEnd(); });
}

void WaitAdsGUIC2::Show(float value) {
    value = std::max(value, 0.f);
    if (engine::ui::Text* text = timeText.Get())
        text->text = engine::Format("{}", static_cast<long long>(std::ceil(value)));
    if (engine::ui::Image* fill = progressImage.Get())
        fill->SetFillAmount(timeWait > 0.f ? value / timeWait : 0.f);
}

void WaitAdsGUIC2::OnCountDownEnd() {
    // The popup may be gone when the ad manager calls back, hence the weak reference.
    engine::WeakRef<WaitAdsGUIC2> self(this);
    ScreenAds::ShowFull("ad_break", [self] {
        if (WaitAdsGUIC2* me = self.Get()) me->Close();
    });
}

void WaitAdsGUIC2::OnDestroy() {
    tween.Kill(false);
}
