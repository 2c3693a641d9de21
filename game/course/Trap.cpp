/*
 * Kills the character on entry, then shows the effect and, if so set, hides the trap.
 */
#include "game/course/Trap.h"

#include "engine/core/Transform.h"
#include "game/character/PlayerW.h"
#include "toolkit/Pool/PoolObjects.h"

void Trap::Start() {
    PlayerTrigger::Start();
    listeners() += PlayerW::OnRevive.Subscribe([this] {
        // The flag is read at the revive, so a trap without it is not switched on here, even if
        // something else had hidden it.
        if (disapearAfterAffect) gameObject()->SetActive(true);
    });
}

void Trap::OnPlayerEnter(PlayerW* player) {
    player->Die(true);
    if (const OrvikExtension::RecylableObject* fx = effect.get()) {
        const engine::Vec3 at =
            spawnEffectAtPlayer ? player->transform()->position() : transform()->position();
        OrvikExtension::PoolObjects::Ins()->Spawn(fx, at);
    }
    if (disapearAfterAffect) gameObject()->SetActive(false);
}
