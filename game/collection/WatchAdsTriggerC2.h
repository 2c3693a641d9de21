#pragma once
// An advertisement pad: stepping on it presses its button down (over timeDo seconds); once the
// press has finished a rewarded ad ("get_" + ID) is asked for, and a fully watched one calls
// OnWatchSucess. Stepping off moves the button back up; stepping off before the press ends
// cancels it, so no ad is asked for. A pad placed on a land with nothing else set up gives
// rewardCoins coins for a watched ad.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class WatchAdsTriggerC2 : public engine::Component {
public:
    /// The pad's button, moved by tweens.
    engine::Transform* button = nullptr;
    /// The button's local rest position.
    engine::Vec3 startPos{0.f};
    /// The button's local pressed position.
    engine::Vec3 clickPos{0.f, -0.15f, 0.f};
    /// Duration of each button move, seconds of game time.
    float timeDo = 0.3f;
    /// Suffix of the ad placement.
    std::string ID;
    /// Called after a fully watched ad (may be empty).
    std::function<void()> OnWatchSucess;
    /// Coins a watched ad gives when OnWatchSucess is not set up otherwise (0: none).
    int rewardCoins = 0;
    /// The button's current move.
    engine::tween::Tween buttonTween;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override { buttonTween.Kill(false); }

    /// Kills the running move and moves the button back to startPos.
    void ResetButton();
};
