#include "game/stage/PlayerTrigger.h"

#include "engine/physics/Collider.h"

void PlayerTrigger::Awake() {
    mainCollider.Reset(GetComponent<engine::Collider>());
}
