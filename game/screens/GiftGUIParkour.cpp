/*
 * Presents one offer at a time and hands out its reward for a rewarded ad or a coin purchase. The
 * SetUp without arguments wires the buttons; the one with arguments stores the id and the reward,
 * which the handlers read only when a button is pressed. Both ways of taking the item end in
 * TakeReward, while declining goes straight to Close.
 */
#include "game/screens/GiftGUIParkour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/collection/BuyButtonC2.h"
#include "game/screens/ScreenAds.h"
#include "game/screens/ScreenOrder.h"

void GiftGUIParkour::SetUp() {
    BasePauseGUI::SetUp();
    ScreenOrder::Apply(*this);
    if (engine::ui::Button* b = getButton.Get())
        listeners() += b->onClick.Subscribe([this] { OnGetButton(); });
    if (engine::ui::Button* b = closeButton.Get())
        listeners() += b->onClick.Subscribe([this] { OnCloseButton(); });
    // Paying the price in coins takes the item like a watched ad.
    if (engine::GameObject* buy = buyButton.Get())
        if (auto* b = buy->GetComponent<BuyButtonC2>())
            listeners() += b->OnBuy.Subscribe([this] { TakeReward(); });
}

void GiftGUIParkour::OnGetButton() {
    // The callback holds a weak reference, so a result that comes after the popup is gone does
    // nothing.
    engine::WeakRef<GiftGUIParkour> self(this);
    ScreenAds::ShowRewardedVideo(id, [self](bool watched) {
        if (GiftGUIParkour* me = self.Get(); me && watched) me->TakeReward();
    });
}

void GiftGUIParkour::OnCloseButton() {
    engine::WeakRef<GiftGUIParkour> self(this);
    ScreenAds::ShowFull("close_get_" + id, [self] {
        if (GiftGUIParkour* me = self.Get()) me->Close();
    });
}

void GiftGUIParkour::Open() {
    BasePauseGUI::Open();
    engine::Log::Info("Open gift gi");
}

void GiftGUIParkour::SetUp(const std::string& itemId, const std::string& /*name*/, const std::string& desc,
                           int price, std::shared_ptr<engine::ui::Sprite> avatar, bool canBuy,
                           std::function<void()> sucessCallback) {
    id = itemId;
    OnGet = std::move(sucessCallback);
    if (engine::GameObject* buy = buyButton.Get()) {
        buy->SetActive(canBuy);
        // The price is set even when the button is hidden, so it is never left over from an
        // earlier offer.
        if (auto* b = buy->GetComponent<BuyButtonC2>()) b->SetPrice(price);
    }
    if (engine::ui::Text* text = descText.Get()) text->text = desc;
    avatar_.Show(avatarImage.Get(), avatar);
}

void GiftGUIParkour::TakeReward() {
    // Cleared before it runs, so a reward that sets up a new offer keeps it.
    std::function<void()> reward = std::move(OnGet);
    // A moved-from std::function is in an unspecified state; only this explicit null makes a
    // second TakeReward find nothing to run.
    OnGet = nullptr;
    if (reward) reward();
    Close();
}
