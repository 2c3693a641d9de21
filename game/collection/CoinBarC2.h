#pragma once
// The coin balance on the currency bar: shows every new balance (OnChangeCoin) and lets coins
// fly into the bar from getCoinPosition when coins are gained (OnGetCoin).
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/Widgets/GetPointBar.h"

class CoinBarC2 : public engine::Component {
public:
    engine::WeakRef<engine::ui::Text> coinText;
    /// Flies the coins in.
    engine::WeakRef<OrvikExtension::UI::GetPointBar> getPoint;
    /// Where the flying coins start.
    engine::WeakRef<engine::ui::RectTransform> getCoinPosition;

    void Start() override;
    void Show(int balance);
};
