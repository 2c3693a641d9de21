#pragma once
// The gift popup through which boosters, skins and vehicles are offered: the item's picture and
// description, a get button that takes it for a rewarded ad (placement = the item's id), a buy
// button for coins (only when the offer allows buying) and a close button that declines through
// an interstitial ("close_get_" + id). Taking the item runs the offer's reward once, clears it
// and closes; declining never runs it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/screens/ShopAvatar.h"
#include "toolkit/GUI/BasePauseGUI.h"

class BuyButtonC2;

class GiftGUIParkour : public OrvikExtension::GUI::BasePauseGUI {
public:
    /// On the template; the offer leaves its text as it is.
    engine::WeakRef<engine::ui::Text> nameText;
    engine::WeakRef<engine::ui::Text> descText;
    engine::WeakRef<engine::ui::Image> avatarImage;
    engine::WeakRef<engine::ui::Button> getButton;
    engine::WeakRef<engine::ui::Button> closeButton;
    /// The object of the coin buy button (a BuyButtonC2 on it pays the offer's price).
    engine::WeakRef<engine::GameObject> buyButton;
    /// The offered item's ID (the rewarded-ad placement).
    std::string id;
    /// What taking the item does; runs at most once per set-up.
    std::function<void()> OnGet;

    void SetUp() override;
    void Open() override;
    /// Sets the offer up. `name` is not shown; the buy button shows only when `canBuy`.
    void SetUp(const std::string& id, const std::string& name, const std::string& desc, int price,
               std::shared_ptr<engine::ui::Sprite> avatar, bool canBuy, std::function<void()> sucessCallback);
    /// Runs the offer's reward (if any), clears it and closes.
    void TakeReward();

private:
    void OnGetButton();
    void OnCloseButton();

    ShopAvatar avatar_;
};
