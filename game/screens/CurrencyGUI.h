#pragma once
// The place of the coin bar (CoinBarC2) during play; a screen with no behaviour of its own.
#include "toolkit/GUI/BaseGUI.h"

class CurrencyGUI : public OrvikExtension::GUI::BaseGUI {
public:
    void SetUp() override;
};
