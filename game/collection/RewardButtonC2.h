#pragma once
// The pay-or-watch button: free when its price is 0 (freeGroup), paid with coins when the
// balance covers the price (buyGroup), otherwise paid by watching a rewarded ad whose placement
// is ID (adsGroup). The groups follow every change of the balance. A click raises OnGetSucess
// once the item is earned: at once for a free or affordable item whose price was taken, after a
// fully watched ad otherwise. A payment that fails (the balance fell meanwhile) grants nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class RewardButtonC2 : public engine::Component {
public:
    /// Coins it costs; 0 is free.
    int price = 0;
    engine::WeakRef<engine::GameObject> adsGroup;
    engine::WeakRef<engine::GameObject> buyGroup;
    engine::WeakRef<engine::GameObject> freeGroup;
    engine::WeakRef<engine::ui::Text> priceText;
    /// The button on this object (found at creation).
    engine::WeakRef<engine::ui::Button> button;
    /// The balance covers the price (kept by Refresh).
    bool canBuy = false;
    /// Raised when the item is earned.
    engine::Event<> OnGetSucess;
    /// The rewarded-ad placement; must be set before the button is pressed.
    std::string ID;

    void Awake() override;
    void Start() override;

    /// Stores the price, shows it and refreshes the groups.
    void SetPrice(int value);
    bool Interactable() const;
    void SetInteractable(bool value);
    /// canBuy from the balance, then shows the one group that applies.
    void Refresh();
    void Click();
};
