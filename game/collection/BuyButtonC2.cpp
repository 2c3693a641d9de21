/*
 * Shows a coin price and sells at it. The colour is only a hint: Click relies on SpendCoin's
 * answer, not on the colour or an earlier balance.
 */
#include "game/collection/BuyButtonC2.h"

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "game/stage/DataManagerW.h"

namespace {
int Balance() {
    const DataManagerW* data = DataManagerW::Ins();
    return data ? data->Coin() : 0;
}
}  // namespace

void BuyButtonC2::Start() {
    Colour(Balance());
    listeners() += DataManagerW::OnChangeCoin.Subscribe([this](int balance) { Colour(balance); });
    if (auto* button = GetComponent<engine::ui::Button>())
        listeners() += button->onClick.Subscribe([this] { Click(); });
}

void BuyButtonC2::SetPrice(int value) {
    price = value;
    if (engine::ui::Text* text = priceText.Get()) text->text = engine::Format("{}", price);
    // A new price can change what is affordable without any balance event, so the colour is worked
    // out again here.
    Colour(Balance());
}

void BuyButtonC2::Click() {
    DataManagerW* data = DataManagerW::Ins();
    if (data && data->SpendCoin(price)) OnBuy.Invoke();
}

void BuyButtonC2::Colour(int balance) {
    if (engine::ui::Text* text = priceText.Get())
        text->color = balance >= price ? engine::Color::White() : engine::Color::Red();
}
