#pragma once
// A shop item (skin or hat): a locked-feature record with a price and the list it belongs to.
// Each list has one item in use (ListShopDataW).
#include <memory>

#include "game/collection/LockedFeatureData.h"

namespace engine::ui {
class Sprite;
}
class ListShopDataW;

/// How a shop cell sells its item.
enum class BuyType { Coin = 0, Ads = 1 };

class ShopDataC2 : public LockedFeatureData {
public:
    /// The item's name as a picture, for shop cells.
    std::shared_ptr<engine::ui::Sprite> NameSprite;
    /// The item's cell background.
    std::shared_ptr<engine::ui::Sprite> BGSprite;
    /// The list the record belongs to (authored back reference; the list holds the record).
    ListShopDataW* Manager = nullptr;
    /// Price in coins.
    int Price = 0;

    /// Puts this record in use in its list (nothing without a Manager).
    void Use();
    /// This record is its list's item in use.
    bool IsUsing() const;
    /// Owns it (chains included), logs "own" with its id, and puts it in use: a bought or won
    /// skin is worn at once.
    void Own() override;

protected:
    ShopDataC2() = default;

private:
    bool owningShop_ = false;  // inside Own (a chain that loops back logs and uses once)
};
