/*
 * Each booster passes true, then false, to one switch on the character and skips a null player. No
 * earlier state is remembered, so overlapping uses have to be counted by the caller.
 */
#include "game/collection/BoosterW.h"

#include "game/character/PlayerW.h"

void DoubleJumpBoosterW::Boost(PlayerW* player) {
    if (player) player->SetDoubleJumpOn(true);
}
void DoubleJumpBoosterW::RemoveBoost(PlayerW* player) {
    if (player) player->SetDoubleJumpOn(false);
}
void HighJumpBoosterW::Boost(PlayerW* player) {
    if (player) player->SetHighJumpOn(true);
}
void HighJumpBoosterW::RemoveBoost(PlayerW* player) {
    if (player) player->SetHighJumpOn(false);
}
void ShieldBooster::Boost(PlayerW* player) {
    if (player) player->ToggleShield(true);
}
void ShieldBooster::RemoveBoost(PlayerW* player) {
    if (player) player->ToggleShield(false);
}
