/*
 * Kills on landing; whether the character is grounded depends on IsInvincible alone.
 */
#include "game/course/DeadlyStream.h"

#include "game/character/PlayerW.h"

void DeadlyStream::OnPlayerLanded(PlayerW* player) {
    player->Die(false);
}

bool DeadlyStream::IsSkipPlayerLanded(PlayerW* player) {
    return !player->IsInvincible();
}
