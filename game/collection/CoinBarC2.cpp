/*
 * Mirrors the coin balance as text and animates gains. The two events are handled separately: the
 * number comes from OnChangeCoin alone, while OnGetCoin only starts the flight.
 */
#include "game/collection/CoinBarC2.h"

#include "engine/core/Format.h"
#include "engine/core/Transform.h"
#include "game/stage/DataManagerW.h"

void CoinBarC2::Start() {
    const DataManagerW* data = DataManagerW::Ins();
    Show(data ? data->Coin() : 0);
    listeners() += DataManagerW::OnChangeCoin.Subscribe([this](int balance) { Show(balance); });
    listeners() += DataManagerW::OnGetCoin.Subscribe([this](int quantity) {
        OrvikExtension::UI::GetPointBar* bar = getPoint.Get();
        engine::ui::RectTransform* from = getCoinPosition.Get();
        // The start position is read at the moment of the gain, so it follows a moved layout.
        if (bar && from && quantity > 0) bar->Get(quantity, from->transform()->position());
    });
}

void CoinBarC2::Show(int balance) {
    if (engine::ui::Text* text = coinText.Get()) text->text = engine::Format("{}", balance);
}
