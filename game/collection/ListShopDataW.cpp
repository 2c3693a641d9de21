/*
 * Keeps a shop list's item in use as a stored id and resolves it to a record on demand. Use stores
 * the id and then announces it; the remaining methods filter records by their unlocked and owned
 * flags.
 */
#include "game/collection/ListShopDataW.h"

#include "engine/platform/Prefs.h"

std::string ListShopDataW::UsingID() const {
    const ShopDataC2* first = Datas.empty() ? nullptr : Datas.front().get();
    return engine::Prefs::GetString(USING_KEY(), first ? first->ID : std::string());
}

void ListShopDataW::SetUsingID(std::string_view id) {
    engine::Prefs::SetString(USING_KEY(), id);
}

ShopDataC2* ListShopDataW::Using() const {
    // A stored id may match no record, so the first record stands in.
    if (ShopDataC2* data = GetData(UsingID())) return data;
    return Datas.empty() ? nullptr : Datas.front().get();
}

void ListShopDataW::Use(ShopDataC2* data) {
    if (!data) return;
    // The id is already stored, so listeners that read UsingID see the new item.
    SetUsingID(data->ID);
    OnChangeUsing.Invoke(ID, data);
}

ShopDataC2* ListShopDataW::LockedSkin() const {
    for (const auto& data : Datas)
        if (data && !data->IsUnlocked()) return data.get();
    return nullptr;
}

std::vector<ShopDataC2*> ListShopDataW::GetCanOwnSkins() const {
    std::vector<ShopDataC2*> canOwn;
    for (const auto& data : Datas)
        if (data && data->IsUnlocked() && !data->IsOwned()) canOwn.push_back(data.get());
    return canOwn;
}
