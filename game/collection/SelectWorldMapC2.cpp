/*
 * Places the player at the map's start point once, then activates it, so it becomes active already
 * in position; without a player or start point it only logs an error.
 */
#include "game/collection/SelectWorldMapC2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/character/PlayerW.h"
#include "game/stage/GameplayManagerW.h"

void SelectWorldMapC2::Start() {
    GameplayManagerW* gameplay = GameplayManagerW::Ins();
    PlayerW* player = gameplay ? gameplay->Player() : nullptr;
    if (!player || !startPoint) {
        engine::Log::Error("SelectWorldMapC2 '{}': no character or no start point", gameObject()->name());
        return;
    }
    player->SetPosition(startPoint, true);
    player->SetIsActivated(true);
}
