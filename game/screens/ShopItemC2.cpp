/*
 * Keeps one shop cell's widgets in step with its state and turns presses into events for its
 * listeners. The setters cascade: SetBuyType ends in SetOwned, which ends in SetUsing, so a change
 * of sale type or ownership also refreshes the equip button and the worn mark. Buying or watching
 * an ad leaves isOwned as it is and only raises OnUnlockSucess; the buttons change once SetOwned
 * is called.
 */
#include "game/screens/ShopItemC2.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "game/screens/ScreenAds.h"
#include "game/stage/DataManagerW.h"

namespace {
int Balance() {
    const DataManagerW* data = DataManagerW::Ins();
    // Without a data manager the balance counts as 0, so any price above 0 is drawn red.
    return data ? data->Coin() : 0;
}
void Show(engine::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}
}  // namespace

void ShopItemC2::Start() {
    if (auto* own = GetComponent<engine::ui::Button>())
        listeners() += own->onClick.Subscribe([this] { Click(); });
    if (engine::ui::Button* b = watchButton.Get()) listeners() += b->onClick.Subscribe([this] { Watch(); });
    if (engine::ui::Button* b = buyButton.Get()) listeners() += b->onClick.Subscribe([this] { Buy(); });
    if (engine::ui::Button* b = equipButton.Get()) listeners() += b->onClick.Subscribe([this] { Equip(); });
    listeners() += DataManagerW::OnChangeCoin.Subscribe([this](int balance) { Colour(balance); });
}

void ShopItemC2::SetBuyType(BuyType value) {
    buyType_ = value;
    SetOwned(isOwned);
}

void ShopItemC2::SetPrice(int value) {
    price = value;
    if (engine::ui::Text* text = priceText.Get()) text->text = engine::Format("{}", price);
    // Needs the new price already stored, because Colour compares the balance with the field.
    Colour(Balance());
}

void ShopItemC2::SetOwned(bool value) {
    isOwned = value;
    if (engine::ui::Button* b = watchButton.Get())
        Show(b->gameObject(), !isOwned && buyType_ == BuyType::Ads);
    if (engine::ui::Button* b = buyButton.Get()) Show(b->gameObject(), !isOwned && buyType_ == BuyType::Coin);
    SetUsing(isUsing);
}

void ShopItemC2::SetUsing(bool value) {
    isUsing = value;
    // Both flags are needed, so SetUsing(true) on an unowned cell shows neither mark nor equip
    // button until SetOwned(true) runs.
    Show(usingGroup.Get(), isUsing && isOwned);
    if (engine::ui::Button* b = equipButton.Get()) Show(b->gameObject(), isOwned && !isUsing);
}

void ShopItemC2::SetSelected(bool value) {
    isSelected = value;
    Show(selectedGroup.Get(), isSelected);
}

void ShopItemC2::Click() {
    if (!isSelected) OnSelect.Invoke(this);
}

void ShopItemC2::Buy() {
    DataManagerW* data = DataManagerW::Ins();
    // The unlock is raised only after SpendCoin has returned true.
    if (data && data->SpendCoin(price)) OnUnlockSucess.Invoke(this);
}

void ShopItemC2::Equip() {
    OnEquip.Invoke(this);
}

void ShopItemC2::Watch() {
    // The item is granted only for an ad watched to the end.
    engine::WeakRef<ShopItemC2> self(this);
    // The callback may come after the cell is destroyed, so it holds a weak reference and then
    // does nothing.
    ScreenAds::ShowRewardedVideo("get_" + id_, [self](bool watched) {
        if (ShopItemC2* me = self.Get(); me && watched) me->OnUnlockSucess.Invoke(me);
    });
}

void ShopItemC2::Colour(int balance) {
    // An exact match is affordable: at price 100, a balance of 100 gives white and 99 gives red.
    if (engine::ui::Text* text = priceText.Get())
        text->color = balance >= price ? engine::Color::White() : engine::Color::Red();
}
