#pragma once
// A counted item kind whose count lives in the settings store under
// "INVENTORY_QUANTITIES" + ID (no separator), defaultQuantity while nothing is stored. Every
// change through AddQuantity, SetQuantity or TryConsume raises OnChangeQuantity; StoreQuantity
// writes the count quietly (for code that brings a count up to date, like a refill).
#include <string>

#include "engine/core/Event.h"
#include "game/stage/BaseData.h"

class InventoryData : public BaseData {
public:
    static constexpr const char* INVENTORY_QUANTITIES = "INVENTORY_QUANTITIES";

    /// Count while nothing is stored.
    int defaultQuantity = 0;

    /// Raised after every change of a count: the inventory, and true for an addition or a set,
    /// false for a consumption.
    inline static engine::Event<InventoryData*, bool> OnChangeQuantity;

    std::string QUANTITY_KEY() const { return INVENTORY_QUANTITIES + ID; }
    /// The stored count.
    int Quantity() const;
    /// Writes the count without raising OnChangeQuantity.
    void StoreQuantity(int quantity);

    /// Count += quantity (no upper bound, also for a limited inventory), then the event.
    void AddQuantity(int quantity);
    /// Count = quantity, then the event.
    void SetQuantity(int quantity);
    /// With fewer than `quantity` units: false, nothing changes and nothing is raised. Otherwise
    /// the count drops by `quantity`, OnComsume runs, the event is raised and the result is true.
    /// A negative quantity is refused (false) with an error line: it would add units.
    virtual bool TryConsume(int quantity);

protected:
    /// After a successful consumption. Nothing in the base.
    virtual void OnComsume() {}
};
