/*
 * Feeds the data manager's shop skin records to the shared shop list. The list is looked up afresh
 * on each call, and the cell's index picks the record.
 */
#include "game/screens/ListSkinItemC2.h"

#include "game/collection/ListShopDataW.h"
#include "game/collection/SkinDataW.h"
#include "game/stage/DataManagerW.h"

namespace {
const ListShopDataW* Skins() {
    const DataManagerW* data = DataManagerW::Ins();
    return data ? data->ShopSkins().get() : nullptr;
}
}  // namespace

ShopDataC2* ListSkinItemC2::GetData(const ShopItemC2* item) const {
    const ListShopDataW* list = Skins();
    // The index is checked as a signed number before the cast to size_t, which would turn -1 into
    // a huge value.
    if (!list || !item || item->index() < 0 || item->index() >= static_cast<int>(list->Datas.size()))
        return nullptr;
    return list->Datas[static_cast<size_t>(item->index())].get();
}

void ListSkinItemC2::SetUp() {
    SpawnCells(Skins());
}

void ListSkinItemC2::SelectItem(ShopItemC2* item) {
    // The base class moves the mark and stores the ID first, so listeners of OnChangeSkin already
    // see the new selection.
    ListShopItemC2::SelectItem(item);
    if (auto* skin = dynamic_cast<SkinDataW*>(GetData(item))) OnChangeSkin.Invoke(skin);
}
