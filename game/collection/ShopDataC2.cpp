#include "game/collection/ShopDataC2.h"

#include "game/collection/ListShopDataW.h"

void ShopDataC2::Use() {
    if (Manager) Manager->Use(this);
}

bool ShopDataC2::IsUsing() const {
    return Manager && Manager->UsingID() == ID;
}
