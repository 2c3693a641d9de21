/*
 * Swaps the ground for a pooled effect on contact and relies on the revive subscription to bring
 * it back.
 */
#include "game/course/DisapearGround.h"

#include "engine/core/Transform.h"
#include "game/character/PlayerW.h"
#include "toolkit/Pool/PoolObjects.h"

void DisapearGround::Start() {
    listeners() += PlayerW::OnRevive.Subscribe([this] { ResetGround(); });
}

void DisapearGround::OnPlayerLanded(PlayerW* /*player*/) {
    if (const OrvikExtension::RecylableObject* fx = disapearEffect.get())
        OrvikExtension::PoolObjects::Ins()->Spawn(fx, transform()->position());
    // The revive subscription made in Start is what shows the object again.
    gameObject()->SetActive(false);
}

bool DisapearGround::IsSkipPlayerLanded(PlayerW* /*player*/) {
    return true;
}

void DisapearGround::ResetGround() {
    gameObject()->SetActive(true);
}
