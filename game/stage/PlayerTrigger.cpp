#include "game/stage/PlayerTrigger.h"

#include "engine/physics/Collider.h"
#include "game/character/PlayerW.h"
#include "game/stage/TagNamesC2.h"

void PlayerTrigger::Awake() { mainCollider.Reset(GetComponent<engine::Collider>()); }

void PlayerTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(TagNamesC2::Player)) return;
    PlayerW* player = other.GetComponent<PlayerW>();
    // A dead character falls through triggers without setting anything off.
    if (!player || !player->IsAlive()) return;
    OnPlayerEnter(player);
}
