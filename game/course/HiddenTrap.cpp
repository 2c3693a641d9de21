/*
 * Shows its effect and kills on entry; isActive is read at each entry, so it can be switched
 * during play.
 */
#include "game/course/HiddenTrap.h"

#include "game/character/PlayerW.h"

void HiddenTrap::Start() {
    PlayerTrigger::Start();
    if (engine::GameObject* e = effect.Get()) e->SetActive(false);
}

void HiddenTrap::OnPlayerEnter(PlayerW* player) {
    if (!isActive) return;
    if (engine::GameObject* e = effect.Get()) e->SetActive(true);
    player->Die(true);
}
