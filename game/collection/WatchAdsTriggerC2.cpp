/*
 * Moves a pad's button with one tween and ties the end of the press to a rewarded ad, whose result
 * callback pays the reward. Entering and leaving both replace buttonTween, so the latest contact
 * decides where the button goes.
 */
#include "game/collection/WatchAdsTriggerC2.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "game/screens/ScreenAds.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/TagNamesC2.h"

namespace {
/// How many coins fly into the bar for a pad's reward.
constexpr int kFlyingCoins = 5;
}  // namespace

void WatchAdsTriggerC2::Start() {
    // A handler set before Start is kept. The coins are captured by value, so the handler does not
    // need the pad.
    if (!OnWatchSucess && rewardCoins > 0)
        OnWatchSucess = [coins = rewardCoins] {
            if (DataManagerW* data = DataManagerW::Ins()) data->GetCoin(coins, kFlyingCoins);
        };
    ResetButton();
}

void WatchAdsTriggerC2::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(TagNamesC2::Player) || !button) return;
    buttonTween.Kill(false);
    // The pad may be destroyed while the tween or the ad runs, so each callback looks it up again.
    engine::WeakRef<WatchAdsTriggerC2> self(this);
    buttonTween =
        engine::tween::LocalMove(button, clickPos, timeDo).SetTarget(gameObject()).OnComplete([self] {
            WatchAdsTriggerC2* me = self.Get();
            if (!me) return;
            ScreenAds::ShowRewardedVideo("get_" + me->ID, [self](bool watched) {
                WatchAdsTriggerC2* pad = self.Get();
                if (pad && watched && pad->OnWatchSucess) pad->OnWatchSucess();
            });
        });
}

void WatchAdsTriggerC2::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(TagNamesC2::Player)) ResetButton();
}

void WatchAdsTriggerC2::ResetButton() {
    buttonTween.Kill(false);
    if (button) buttonTween = engine::tween::LocalMove(button, startPos, timeDo).SetTarget(gameObject());
}
