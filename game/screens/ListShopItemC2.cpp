/*
 * Turns a shop list into pooled cells and keeps two marks among them: the selected one and the one
 * in use. SpawnCells fills each cell and hooks its three events, and the handlers get back from
 * cell to record through the concrete list's GetData. An unlock runs OwnAndUse, then UseItem, then
 * SelectItem, so a bought item also ends up in use and selected.
 */
#include "game/screens/ListShopItemC2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/collection/ListShopDataW.h"
#include "toolkit/Pool/PoolObjects.h"

using OrvikExtension::PoolObjects;

void ListShopItemC2::SpawnCells(const ListShopDataW* list) {
    Clear();
    const ShopItemC2* prefab = itemPrefab.Get();
    if (!list || !prefab) {
        engine::Log::Error("{}: no shop list or no cell template", gameObject()->name());
        return;
    }
    engine::Transform* parent = itemParent ? itemParent : transform();
    for (size_t i = 0; i < list->Datas.size(); ++i) {
        const ShopDataC2* data = list->Datas[i].get();
        // An empty record gets no cell but still counts in the index: for A, null, C the cells
        // carry 0 and 2, which GetData needs to find the right record.
        if (!data) continue;
        ShopItemC2* cell = PoolObjects::Ins()->Spawn(prefab, parent);
        if (!cell) continue;
        // Display order is sibling order, for the grid that places the cells.
        cell->transform()->SetAsLastSibling();
        cell->transform()->SetLocalScale(engine::Vec3(1.f));
        cell->SetIndex(static_cast<int>(i));
        cell->SetId(data->ID);
        cell->SetAvatar(data->Avatar);
        cell->SetPrice(data->Price);
        cell->SetOwned(data->IsOwned());
        cell->SetUsing(data->IsUsing());
        cell->SetSelected(data->ID == selectingID);
        if (data->IsUsing()) usingItem = cell;
        if (data->ID == selectingID) selectingItem = cell;
        cellHooks_ += cell->OnSelect.Subscribe([this](ShopItemC2* item) { SelectItem(item); });
        cellHooks_ += cell->OnUnlockSucess.Subscribe([this](ShopItemC2* item) { OwnAndUse(item); });
        cellHooks_ += cell->OnEquip.Subscribe([this](ShopItemC2* item) { UseItem(item); });
        spawnedItems.emplace_back(cell);
    }
}

void ListShopItemC2::Clear() {
    // The hooks end before the cells go back, because a pooled cell can be spawned again and would
    // otherwise still call this list.
    cellHooks_.Clear();
    for (auto& ref : spawnedItems)
        if (ShopItemC2* cell = ref.Get()) cell->Recyle();
    spawnedItems.clear();
    // selectingID is kept, so the next spawn selects the same record again.
    selectingItem = nullptr;
    usingItem = nullptr;
}

void ListShopItemC2::SelectItem(ShopItemC2* item) {
    if (!item) return;
    // Unmarking comes first, so selecting the already selected cell leaves it marked.
    if (ShopItemC2* previous = selectingItem.Get()) previous->SetSelected(false);
    item->SetSelected(true);
    if (const ShopDataC2* data = GetData(item)) selectingID = data->ID;
    selectingItem = item;
}

void ListShopItemC2::OwnAndUse(ShopItemC2* item) {
    ShopDataC2* data = GetData(item);
    if (!data) return;
    item->SetOwned(true);
    data->Own();
    UseItem(item);
}

void ListShopItemC2::UseItem(ShopItemC2* item) {
    ShopDataC2* data = GetData(item);
    if (!data) return;
    if (ShopItemC2* previous = usingItem.Get(); previous && previous != item) previous->SetUsing(false);
    item->SetUsing(true);
    usingItem = item;
    // This call is virtual, so a concrete list also raises its change event here, before the
    // record itself is put in use.
    SelectItem(item);
    data->Use();
}
