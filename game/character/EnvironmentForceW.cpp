/*
 * Pushes a character that stays inside the trigger by adding to its environment force, scaled by
 * the fixed time step so that the push per second does not depend on the physics rate.
 */
#include "game/character/EnvironmentForceW.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerW.h"
#include "game/stage/TagNamesC2.h"

void EnvironmentForceW::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag(TagNamesC2::Player)) return;
    PlayerW* player = other.gameObject()->GetComponent<PlayerW>();
    if (!player) return;
    player->AddEnvForce(transform()->forward() * constForce * engine::Time::fixedDeltaTime());
    if (removePlayerGravity) player->RemoveGravity();
}
