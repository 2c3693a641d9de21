#include "game/screens/RipGUI.h"

#include "engine/core/GameObject.h"
#include "game/screens/ScreenOrder.h"

void RipGUI::SetUp() {
    BasePauseGUI::SetUp();
    ScreenOrder::Apply(*this);
    // Replay, revive and skip go through GameplayManagerW and AdManager, wired here once both
    // are part of the game.
}

void RipGUI::SetUp(bool canRevive) {
    if (engine::ui::Button* b = reviveButton.Get()) b->gameObject()->SetActive(canRevive);
    if (engine::ui::Button* b = skipButton.Get()) b->gameObject()->SetActive(!canRevive);
}
