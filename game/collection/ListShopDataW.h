#pragma once
// A shop list (skins or hats) with its item in use, stored under "using_item_" + list ID
// (default: the first record's id).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/collection/ShopDataC2.h"
#include "game/stage/ListBaseData.h"

class ListShopDataW : public ListBaseData<ShopDataC2> {
public:
    static constexpr const char* kUsingPrefix = "using_item_";

    /// Raised with the list's ID and the record when a list's item in use changes.
    inline static engine::Event<std::string, ShopDataC2*> OnChangeUsing;

    std::string USING_KEY() const { return kUsingPrefix + ID; }
    /// The stored item in use, by id (the first record's id while nothing is stored).
    std::string UsingID() const;
    /// Stores the id without raising OnChangeUsing.
    void SetUsingID(std::string_view id);
    /// The record whose id is UsingID(); the first record when none matches (nullptr when empty).
    ShopDataC2* Using() const;

    /// Stores data's id as the item in use, then raises OnChangeUsing(ID, data).
    virtual void Use(ShopDataC2* data);

    /// The first record, in list order, that is not unlocked; nullptr when all are.
    ShopDataC2* LockedSkin() const;
    /// The records that are unlocked and not owned, in list order.
    std::vector<ShopDataC2*> GetCanOwnSkins() const;
};
