/*
 * Draws one skin record into a cell and sends its button presses back to the record. ResetView
 * redraws the whole cell, while OnChangeUsing touches only the use button and the worn mark, the
 * parts that depend on which skin is worn.
 */
#include "game/screens/SkinItemC2.h"

#include "engine/core/GameObject.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/RewardButtonC2.h"

void SkinItemC2::Start() {
    listeners() += ListShopDataW::OnChangeUsing.Subscribe(
        [this](const std::string& listId, ShopDataC2*) { OnChangeUsing(listId); });
    if (engine::ui::Button* b = useButton.Get())
        listeners() += b->onClick.Subscribe([this] {
            // The record is looked up at the click, not captured at Start, because a reused cell
            // may hold another one by then.
            if (const auto& data = HoldingData()) data->Use();
        });
    if (RewardButtonC2* reward = rewardButton.Get())
        listeners() += reward->OnGetSucess.Subscribe([this] { OwnSkin(); });
}

void SkinItemC2::ResetView() {
    const std::shared_ptr<ShopDataC2>& data = HoldingData();
    if (!data) return;
    const bool owned = data->IsOwned(), inUse = data->IsUsing();
    if (RewardButtonC2* reward = rewardButton.Get()) {
        // Set on every refresh, so that a reused cell's button does not keep the previous skin's
        // ID and price.
        reward->ID = data->ID;
        reward->SetPrice(data->Price);
        reward->gameObject()->SetActive(!owned);
    }
    if (engine::GameObject* g = unlockedGroup.Get()) g->SetActive(data->IsUnlocked());
    if (engine::GameObject* g = lockedGroup.Get()) g->SetActive(!data->IsUnlocked());
    if (engine::ui::Button* b = useButton.Get()) b->gameObject()->SetActive(owned && !inUse);
    if (engine::GameObject* g = usingGroup.Get()) g->SetActive(owned && inUse);
    avatar_.Show(avatarImage.Get(), data->Avatar);
    if (engine::ui::Text* text = nameText.Get()) text->text = data->Name;
}

void SkinItemC2::OwnSkin() {
    if (const auto& data = HoldingData()) data->Own();
    // A full refresh is needed here: OnChangeUsing does not update the reward button or the lock
    // marks.
    ResetView();
}

void SkinItemC2::OnChangeUsing(const std::string& listId) {
    const std::shared_ptr<ShopDataC2>& data = HoldingData();
    // The event is shared by all lists, so changes from a list with another ID are dropped.
    if (!data || !data->Manager || listId != data->Manager->ID) return;
    const bool owned = data->IsOwned(), inUse = data->IsUsing();
    if (engine::ui::Button* b = useButton.Get()) b->gameObject()->SetActive(owned && !inUse);
    if (engine::GameObject* g = usingGroup.Get()) g->SetActive(inUse);
}
