#pragma once
// Amounts of inventories, for costs and rewards that span several of them (serialisable values
// held by other records and components).
#include <memory>
#include <vector>

#include "game/collection/InventoryData.h"

/// An amount of something.
template <class T>
struct QuantityData {
    T Data{};
    int Quantity = 0;
};

/// An amount of one inventory.
struct TemporaryInventory : QuantityData<std::shared_ptr<InventoryData>> {
    /// The inventory holds at least Quantity (false without an inventory).
    bool HasEnoughQuantity() const;
    /// Adds Quantity to the inventory.
    void AddQuantity() const;
    /// Consumes Quantity when there is enough; otherwise nothing.
    void SubtractQuantity() const;
};

/// Amounts of several inventories.
struct ListTemporaryInventory {
    std::vector<TemporaryInventory> Temporaries;

    /// Every entry has enough (true for an empty list).
    bool HasEnoughQuantities() const;
    /// The inventory of the first entry, in list order, without enough; nullptr when all have.
    InventoryData* GetNotEnoughInventory() const;
    /// AddQuantity of every entry, in order.
    void AddQuantity() const;
    /// SubtractQuantity of every entry, in order: entries with enough are consumed even when
    /// another entry has not enough (check HasEnoughQuantities first for all or nothing).
    void SubtractQuantity() const;
};
