/*
 * Keeps a refilling inventory's display current by funnelling each trigger into CalculateHeart.
 * That method refills first, reads the count afterwards, and starts a countdown whose end calls it
 * again, so the display renews itself until the count is full.
 */
#include "game/collection/LimitedInventoryBar.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

void LimitedInventoryBar::Start() {
    CalculateHeart();
    listeners() += InventoryData::OnChangeQuantity.Subscribe([this](InventoryData* changed, bool) {
        // The event is shared by all inventories, so changes to others are filtered out here.
        if (changed != inventoryData.get()) return;
        engine::Log::Info("Calculate heart");
        CalculateHeart();
    });
}

void LimitedInventoryBar::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) CalculateHeart();
}

void LimitedInventoryBar::CalculateHeart() {
    LimitedInventory* inventory = inventoryData.get();
    if (!inventory) return;
    const int secondsToNext = inventory->Refill();
    const int count = inventory->Quantity();
    const bool missing = count < inventory->MaxQuantity;
    if (engine::GameObject* plus = plusIcon.Get()) plus->SetActive(missing);
    OrvikExtension::GUI::Timer* timer = HeartTimer.Get();
    if (timer) timer->gameObject()->SetActive(missing);
    if (engine::ui::Button* button = getButton.Get()) button->interactable = missing;
    if (engine::ui::Text* text = quantityText.Get())
        text->text = engine::Format("{}/{}", count, inventory->MaxQuantity);
    // When full, nothing is left to wait for, so the countdown stops and the cycle ends.
    if (!missing || !timer) {
        if (timer) timer->StopCountDown(true);
        return;
    }
    // The countdown's callback may outlive this bar, hence the weak reference.
    engine::WeakRef<LimitedInventoryBar> self(this);
    timer->CountDown(secondsToNext, [self] {
        if (LimitedInventoryBar* me = self.Get()) me->CalculateHeart();
    });
}
