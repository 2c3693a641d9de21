#pragma once
// The full shop's skin list; selecting a cell raises OnChangeSkin with its skin (the preview
// wears it).
#include "engine/core/Event.h"
#include "game/screens/ListShopItemC2.h"

class SkinDataW;

class ListSkinItemC2 : public ListShopItemC2 {
public:
    engine::Event<SkinDataW*> OnChangeSkin;

    ShopDataC2* GetData(const ShopItemC2* item) const override;
    void SetUp() override;
    void SelectItem(ShopItemC2* item) override;
};
