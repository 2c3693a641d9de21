/*
 * Feeds the data manager's hat records to the shared shop list. A cell finds its record through
 * the index that SpawnCells gave it.
 */
#include "game/screens/ListHatItemC2.h"

#include "game/collection/HatDataW.h"
#include "game/collection/ListShopDataW.h"
#include "game/stage/DataManagerW.h"

namespace {
const ListShopDataW* Hats() {
    const DataManagerW* data = DataManagerW::Ins();
    return data ? data->Hats().get() : nullptr;
}
}  // namespace

ShopDataC2* ListHatItemC2::GetData(const ShopItemC2* item) const {
    const ListShopDataW* list = Hats();
    // With 3 records the indices 0 to 2 pass, while -1 and 3 give nullptr.
    if (!list || !item || item->index() < 0 || item->index() >= static_cast<int>(list->Datas.size()))
        return nullptr;
    return list->Datas[static_cast<size_t>(item->index())].get();
}

void ListHatItemC2::SetUp() {
    SpawnCells(Hats());
}

void ListHatItemC2::SelectItem(ShopItemC2* item) {
    ListShopItemC2::SelectItem(item);
    // The cast gives null for a missing record or one of another type, and then no event is
    // raised.
    if (auto* hat = dynamic_cast<HatDataW*>(GetData(item))) OnChangeHat.Invoke(hat);
}
