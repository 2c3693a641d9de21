#pragma once
// One cell of the full shop (a pooled object): the item's avatar, its price (white when the
// balance covers it, red otherwise), a buy button (coins) or a watch button (a rewarded ad,
// "get_" + id) while it is not owned, an equip button while it is owned and not worn, and
// selected / worn marks. The list that spawns it connects OnSelect, OnUnlockSucess and OnEquip.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/ShopDataC2.h"
#include "game/screens/ShopAvatar.h"
#include "toolkit/Pool/RecylableObject.h"

class ShopItemC2 : public OrvikExtension::RecylableObject {
public:
    engine::WeakRef<engine::ui::Image> avatarImage;
    engine::WeakRef<engine::ui::Button> watchButton;
    engine::WeakRef<engine::ui::Button> buyButton;
    engine::WeakRef<engine::ui::Button> equipButton;
    engine::WeakRef<engine::ui::Text> priceText;
    engine::WeakRef<engine::GameObject> selectedGroup;
    engine::WeakRef<engine::GameObject> usingGroup;
    bool isSelected = false;
    bool isOwned = false;
    bool isUsing = false;
    int price = 0;

    engine::Event<ShopItemC2*> OnSelect;
    engine::Event<ShopItemC2*> OnUnlockSucess;
    engine::Event<ShopItemC2*> OnEquip;

    /// The record's ID.
    const std::string& id() const { return id_; }
    void SetId(std::string value) { id_ = std::move(value); }
    /// The record's position in its list.
    int index() const { return index_; }
    void SetIndex(int value) { index_ = value; }
    /// How the item is sold.
    BuyType buyType() const { return buyType_; }
    void SetBuyType(BuyType value);

    void Start() override;
    void SetPrice(int value);
    void SetOwned(bool value);
    void SetUsing(bool value);
    void SetSelected(bool value);
    /// Shows the record's own avatar (the template's icon when it has none).
    void SetAvatar(const std::shared_ptr<engine::ui::Sprite>& avatar) {
        avatar_.Show(avatarImage.Get(), avatar);
    }

    void Click();
    void Buy();
    void Equip();
    void Watch();

private:
    void Colour(int balance);

    ShopAvatar avatar_;
    std::string id_;
    int index_ = -1;
    BuyType buyType_ = BuyType::Coin;
};
