#pragma once
// A skin on a stand, at the skin's price. The stand is hidden while the skin is owned (owned
// by any route: this point, the shop, a stage clear); taking it owns the skin (and wears it).
#include "game/collection/GetPointC2.h"

class ShopDataC2;

class GetSkinPointC2 : public GetPointC2 {
public:
    std::shared_ptr<ShopDataC2> shopData;

    int Price() const override;
    std::string ID() const override;
    std::string Name() const override;
    std::string Description() const override;
    std::shared_ptr<engine::ui::Sprite> Avatar() const override;
    void Init() override;
    void Get() override;

    /// Hides the stand when `id` is this point's skin.
    void OwnSkin(const std::string& id);
    /// Unlocks the skin.
    void OnPlayerEnter();
};
