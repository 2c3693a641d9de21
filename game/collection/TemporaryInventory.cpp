/*
 * Checks, adds and consumes amounts of inventories, singly or as a list. The list methods apply
 * the single-entry ones in order, with no rollback.
 */
#include "game/collection/TemporaryInventory.h"

bool TemporaryInventory::HasEnoughQuantity() const {
    return Data && Data->Quantity() >= Quantity;
}

void TemporaryInventory::AddQuantity() const {
    if (Data) Data->AddQuantity(Quantity);
}

void TemporaryInventory::SubtractQuantity() const {
    // The check also proves Data is not null, so it can be dereferenced.
    if (HasEnoughQuantity()) Data->TryConsume(Quantity);
}

bool ListTemporaryInventory::HasEnoughQuantities() const {
    for (const TemporaryInventory& entry : Temporaries)
        if (!entry.HasEnoughQuantity()) return false;
    return true;
}

InventoryData* ListTemporaryInventory::GetNotEnoughInventory() const {
    for (const TemporaryInventory& entry : Temporaries)
        if (!entry.HasEnoughQuantity()) return entry.Data.get();
    return nullptr;
}

void ListTemporaryInventory::AddQuantity() const {
    for (const TemporaryInventory& entry : Temporaries) entry.AddQuantity();
}

void ListTemporaryInventory::SubtractQuantity() const {
    // With costs of 3 and 4 against stocks of 5 and 2, the first entry is consumed and the second
    // skipped.
    for (const TemporaryInventory& entry : Temporaries) entry.SubtractQuantity();
}
