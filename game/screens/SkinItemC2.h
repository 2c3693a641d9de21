#pragma once
// One skin on the skin screen: its avatar and name, a locked or unlocked mark, a pay-or-watch
// button (price in coins, free at 0, else a rewarded ad with the skin's ID as placement) while
// it is not owned, a use button while it is owned and not worn, and a worn mark. Owning it
// through the button also wears it; the other cells follow the change of the skin in use.
// Cells are made once by the list and reused on every opening; their subscriptions are made
// once, when they start.
#include <memory>
#include <string>

#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/ShopDataC2.h"
#include "game/screens/ShopAvatar.h"
#include "toolkit/GUI/ItemView.h"

class RewardButtonC2;

class SkinItemC2 : public OrvikExtension::GUI::ItemView<std::shared_ptr<ShopDataC2>> {
public:
    engine::WeakRef<engine::ui::Image> avatarImage;
    engine::WeakRef<engine::ui::Text> nameText;
    engine::WeakRef<engine::GameObject> lockedGroup;
    engine::WeakRef<engine::GameObject> unlockedGroup;
    engine::WeakRef<engine::GameObject> usingGroup;
    engine::WeakRef<engine::ui::Button> useButton;
    engine::WeakRef<RewardButtonC2> rewardButton;

    void Start() override;
    /// Shows the record's state (SetData calls it).
    void ResetView() override;
    /// Owns the skin (and wears it), then refreshes.
    void OwnSkin();

private:
    void OnChangeUsing(const std::string& listId);

    ShopAvatar avatar_;
};
