/*
 * Kills on landing, and grounds the character only while the player reports itself invincible.
 */
#include "game/course/TrapGround.h"

#include "game/character/PlayerW.h"

void TrapGround::OnPlayerLanded(PlayerW* player) {
    player->Die(true);
}

bool TrapGround::IsSkipPlayerLanded(PlayerW* player) {
    return !player->IsInvincible();
}
