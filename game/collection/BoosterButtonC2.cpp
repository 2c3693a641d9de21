/*
 * Ties one booster to a pay button and to the manager's state event. Start shows the idle state
 * and wires both; a successful payment only asks the manager to use the booster, and the look
 * changes when OnUpdateBoosterState comes back. Without a booster, Start stops before subscribing
 * to anything.
 */
#include "game/collection/BoosterButtonC2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/collection/BoosterManagerW.h"
#include "game/collection/BoosterW.h"
#include "game/collection/RewardButtonC2.h"
#include "game/screens/CountDownGroupC2.h"

void BoosterButtonC2::Start() {
    if (!booster) {
        engine::Log::Error("BoosterButtonC2 '{}': no booster set", gameObject()->name());
        return;
    }
    if (engine::ui::Image* image = avatarImage.Get(); image && booster->Avatar)
        image->sprite = booster->Avatar;
    listeners() += BoosterManagerW::OnUpdateBoosterState.Subscribe(
        [this](BoosterW* changed, bool active) { OnUpdateBoosterState(changed, active); });
    SetIsUse(false);
    if (RewardButtonC2* reward = rewardButton.Get()) {
        listeners() += reward->OnGetSucess.Subscribe([this] { Use(); });
        reward->ID = "use_booster_" + booster->ID;
        reward->SetPrice(booster->Price);
    }
}

void BoosterButtonC2::Use() {
    if (BoosterManagerW* manager = BoosterManagerW::Ins())
        manager->UseBooster(booster);
    else
        engine::Log::Error("BoosterButtonC2: no booster manager to use '{}'", booster->ID);
}

void BoosterButtonC2::OnUpdateBoosterState(BoosterW* changed, bool active) {
    // The event is static, so changes of other boosters arrive here too. They are told apart by
    // ID, not by pointer.
    if (!changed || !booster || changed->ID != booster->ID) return;
    SetIsUse(active);
    // A second use while the first still runs raises true again, so CountDown is called again with
    // the full TimeUse.
    if (active)
        if (CountDownGroupC2* timer = countDown.Get()) timer->CountDown(static_cast<float>(booster->TimeUse));
}

void BoosterButtonC2::SetIsUse(bool value) {
    isUse = value;
    if (engine::ui::Image* bg = bgImage.Get()) {
        const std::shared_ptr<engine::ui::Sprite>& sprite = value ? useBG : normalBG;
        if (sprite) bg->sprite = sprite;
    }
    if (engine::GameObject* g = useGroup.Get()) g->SetActive(value);
    if (engine::GameObject* g = unuseGroup.Get()) g->SetActive(!value);
    if (RewardButtonC2* reward = rewardButton.Get()) reward->SetInteractable(!value);
}
