#pragma once
// A list of the full shop: one pooled ShopItemC2 cell per record of a shop list, under
// itemParent (a grid layout inside a scroll view), in list order. SetUp spawns the cells from
// the records' stored flags; Clear gives every cell back to the pool, so the cells always show
// the flags as they were when the tab opened.
//
// A cell's click selects it (SelectItem: the concrete list then tells the preview); buying or
// watching for it owns and wears it; its equip button wears it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "game/screens/ShopItemC2.h"

namespace engine {
class Transform;
}
class ListShopDataW;
class ShopDataC2;

class ListShopItemC2 : public engine::Component {
public:
    /// The cell template (pooled).
    engine::WeakRef<ShopItemC2> itemPrefab;
    /// Parent of the cells; empty: this object.
    engine::Transform* itemParent = nullptr;
    std::vector<engine::WeakRef<ShopItemC2>> spawnedItems;
    engine::WeakRef<ShopItemC2> selectingItem;
    engine::WeakRef<ShopItemC2> usingItem;
    /// ID of the record selected (set before SetUp to pre-select one).
    std::string selectingID;

    /// The record a cell shows (nullptr when it is gone).
    virtual ShopDataC2* GetData(const ShopItemC2* item) const = 0;
    /// Spawns a cell per record.
    virtual void SetUp() = 0;
    /// Unmarks the selected cell, marks `item` and remembers its record's ID.
    virtual void SelectItem(ShopItemC2* item);
    /// Gives every cell back to the pool.
    void Clear();

    void OnDestroy() override { Clear(); }

protected:
    /// The SetUp of a concrete list: one cell per record of `list`.
    void SpawnCells(const ListShopDataW* list);

private:
    void OwnAndUse(ShopItemC2* item);
    void UseItem(ShopItemC2* item);

    /// Connections to the spawned cells' events, ended when the cells go back.
    engine::ConnectionSet cellHooks_;
};
