/*
 * Runs the base screen set-up, then applies the shared screen order.
 */
#include "game/screens/CurrencyGUI.h"

#include "game/screens/ScreenOrder.h"

void CurrencyGUI::SetUp() {
    BaseGUI::SetUp();
    ScreenOrder::Apply(*this);
}
