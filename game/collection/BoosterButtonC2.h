#pragma once
// A booster on the play HUD: a pay-or-watch button ("use_booster_" + the booster's ID, its
// Price) that uses the booster through the booster manager. While the booster runs (from any
// route: this button, a pickup point, a revive) the button shows its active state, counts the
// booster's time down and cannot be pressed; it becomes pressable when the booster ends.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class BoosterW;
class CountDownGroupC2;
class RewardButtonC2;

class BoosterButtonC2 : public engine::Component {
public:
    std::shared_ptr<BoosterW> booster;
    engine::WeakRef<RewardButtonC2> rewardButton;
    engine::WeakRef<engine::ui::Image> bgImage;
    engine::WeakRef<engine::ui::Image> avatarImage;
    engine::WeakRef<CountDownGroupC2> countDown;
    /// Shown while the booster runs.
    engine::WeakRef<engine::GameObject> useGroup;
    /// Shown while it is idle.
    engine::WeakRef<engine::GameObject> unuseGroup;
    std::shared_ptr<engine::ui::Sprite> useBG;
    std::shared_ptr<engine::ui::Sprite> normalBG;
    /// The booster runs.
    bool isUse = false;

    void Start() override;
    /// Uses the booster through the booster manager.
    void Use();
    /// Shows the active (running) or idle state.
    void SetIsUse(bool value);

private:
    void OnUpdateBoosterState(BoosterW* changed, bool active);
};
