/*
 * Chooses between free, coins and a rewarded ad from the price and the balance. Refresh caches
 * that choice in canBuy and shows the matching group, and Click acts on the cached value, so a
 * direct write to price needs a Refresh after it.
 */
#include "game/collection/RewardButtonC2.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/screens/ScreenAds.h"
#include "game/stage/DataManagerW.h"

void RewardButtonC2::Awake() {
    button = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = button.Get()) listeners() += b->onClick.Subscribe([this] { Click(); });
}

void RewardButtonC2::Start() {
    Refresh();
    listeners() += DataManagerW::OnChangeCoin.Subscribe([this](int) { Refresh(); });
}

void RewardButtonC2::SetPrice(int value) {
    price = value;
    if (engine::ui::Text* text = priceText.Get()) text->text = engine::Format("{}", price);
    Refresh();
}

bool RewardButtonC2::Interactable() const {
    const engine::ui::Button* b = button.Get();
    return b && b->interactable;
}

void RewardButtonC2::SetInteractable(bool value) {
    if (engine::ui::Button* b = button.Get()) b->interactable = value;
}

void RewardButtonC2::Refresh() {
    const DataManagerW* data = DataManagerW::Ins();
    // Without a data manager the balance counts as 0. With price 50, a balance of 30 gives false
    // and shows the ads group; 50 gives true and shows the buy group.
    canBuy = (data ? data->Coin() : 0) >= price;
    if (engine::GameObject* g = freeGroup.Get()) g->SetActive(price == 0);
    if (engine::GameObject* g = buyGroup.Get()) g->SetActive(price != 0 && canBuy);
    if (engine::GameObject* g = adsGroup.Get()) g->SetActive(price != 0 && !canBuy);
}

void RewardButtonC2::Click() {
    if (ID.empty()) {
        engine::Log::Error("ID is Empty. Cant use this button.");
        return;
    }
    if (!canBuy) {
        // The ad can finish after this button is destroyed; the weak reference then drops the
        // callback.
        engine::WeakRef<RewardButtonC2> self(this);
        ScreenAds::ShowRewardedVideo(ID, [self](bool watched) {
            if (RewardButtonC2* me = self.Get(); me && watched) me->OnGetSucess.Invoke();
        });
        return;
    }
    DataManagerW* data = DataManagerW::Ins();
    // A price of 0 short-circuits, so a free item needs no data manager and spends nothing.
    const bool paid = price == 0 || (data && data->SpendCoin(price));
    if (!paid) {
        engine::Log::Error("RewardButtonC2 '{}': {} coins could not be paid; nothing granted", ID, price);
        Refresh();
        return;
    }
    OnGetSucess.Invoke();
}
