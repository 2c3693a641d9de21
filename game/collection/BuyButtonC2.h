#pragma once
// A coin price on a button: white while the balance covers it, red otherwise (following every
// change of the balance). A click takes the price and raises OnBuy; with too few coins it
// changes nothing and raises nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Text.h"

class BuyButtonC2 : public engine::Component {
public:
    engine::WeakRef<engine::ui::Text> priceText;
    /// Coins it costs.
    int price = 0;
    /// Raised after the price was paid.
    engine::Event<> OnBuy;

    void Start() override;
    /// Stores the price, shows it ("{0}") and colours it.
    void SetPrice(int value);
    void Click();

private:
    void Colour(int balance);
};
