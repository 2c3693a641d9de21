#include "game/stage/PlayerTrigger.h"

#include "engine/physics/Collider.h"
#include "game/character/PlayerW.h"
#include "game/stage/TagNamesC2.h"

void PlayerTrigger::Awake() {
    mainCollider.Reset(GetComponent<engine::Collider>());
}

void PlayerTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(TagNamesC2::Player)) return;
    if (PlayerW* player = other.GetComponent<PlayerW>()) OnPlayerEnter(player);
}
