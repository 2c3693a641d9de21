/*
 * Turns this object a fraction of the remaining way, speed times deltaTime, toward the character's
 * rotation each frame, so the turn slows as it closes in.
 */
#include "game/character/LookatUpdateParkour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void LookatUpdateParkour::Update() {
    engine::GameObject* character = characterTrans.Get();
    if (!character) return;
    targetQ = character->transform()->rotation();
    transform()->SetRotation(
        engine::Nlerp(transform()->rotation(), targetQ, speed * engine::Time::deltaTime()));
}
