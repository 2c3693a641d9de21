/*
 * Extends the spring with an explosion and a hidden state that the revive event ends.
 */
#include "game/course/SpringBombC2.h"

#include "engine/core/Transform.h"
#include "game/character/PlayerW.h"
#include "toolkit/Pool/PoolObjects.h"

void SpringBombC2::Start() {
    listeners() += PlayerW::OnRevive.Subscribe([this] { OnPlayerRevive(); });
}

void SpringBombC2::OnPlayerLanded(PlayerW* player) {
    // The base throw, squash and sound come first, while the object is still active; deactivating
    // it is the last step.
    SpringC2::OnPlayerLanded(player);
    if (const OrvikExtension::RecylableObject* fx = explosionPrefab.get())
        OrvikExtension::PoolObjects::Ins()->Spawn(fx, transform()->position());
    gameObject()->SetActive(false);
}

void SpringBombC2::OnPlayerRevive() {
    gameObject()->SetActive(true);
}
