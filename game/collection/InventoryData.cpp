/*
 * Reads and writes an item's count in the settings store and announces changes through one event
 * shared by all inventories. The count is not cached, so a quiet StoreQuantity shows up in the
 * next read.
 */
#include "game/collection/InventoryData.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

int InventoryData::Quantity() const {
    return engine::Prefs::GetInt(QUANTITY_KEY(), defaultQuantity);
}

void InventoryData::StoreQuantity(int quantity) {
    engine::Prefs::SetInt(QUANTITY_KEY(), quantity);
}

void InventoryData::AddQuantity(int quantity) {
    // Saturate rather than wrap: a huge reward must not turn a count negative.
    const long long sum = static_cast<long long>(Quantity()) + quantity;
    // At 2147483600, adding 100 stores 2147483647.
    const long long clamped =
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    StoreQuantity(static_cast<int>(clamped));
    OnChangeQuantity.Invoke(this, true);
}

void InventoryData::SetQuantity(int quantity) {
    StoreQuantity(quantity);
    OnChangeQuantity.Invoke(this, true);
}

bool InventoryData::TryConsume(int quantity) {
    if (quantity < 0) {
        engine::Log::Error("inventory '{}': cannot consume a negative quantity ({})", ID, quantity);
        return false;
    }
    const int count = Quantity();
    // Past this line count >= quantity >= 0, so the subtraction cannot go below zero.
    if (count < quantity) return false;
    StoreQuantity(count - quantity);
    // Runs after the store, because LimitedInventory's override reads the new count.
    OnComsume();
    OnChangeQuantity.Invoke(this, false);
    return true;
}
