#include "game/stage/NextStageGate.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void NextStageGate::SetOpen(bool isOpen) {
    if (engine::Collider* collider = mainCollider.Get()) collider->SetEnabled(isOpen);
    if (engine::GameObject* force = envForce.Get()) force->SetActive(!isOpen);
}
