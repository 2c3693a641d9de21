#pragma once
// Helpers over shop lists.
#include <vector>

#include "game/collection/ListShopDataW.h"

struct ShopDataExtension {
    /// The records of `list` that are not owned, in list order.
    static std::vector<ShopDataC2*> LockedDatas(const ListShopDataW& list) {
        std::vector<ShopDataC2*> locked;
        for (const auto& data : list.Datas)
            if (data && !data->IsOwned()) locked.push_back(data.get());
        return locked;
    }
};
