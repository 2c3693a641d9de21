#pragma once
// The full shop's hat list; selecting a cell raises OnChangeHat with its hat (the preview wears
// it).
#include "engine/core/Event.h"
#include "game/screens/ListShopItemC2.h"

class HatDataW;

class ListHatItemC2 : public ListShopItemC2 {
public:
    engine::Event<HatDataW*> OnChangeHat;

    ShopDataC2* GetData(const ShopItemC2* item) const override;
    void SetUp() override;
    void SelectItem(ShopItemC2* item) override;
};
