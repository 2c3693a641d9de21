#include "game/character/HatManagerC2.h"

#include "engine/anim/ModelInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "toolkit/Pool/RecylableObject.h"

void HatManagerC2::Awake() {
    if (!slots.empty()) return;
    engine::ModelInstance* rig = GetComponentInChildren<engine::ModelInstance>(true);
    if (!rig || !rig->Build()) return;
    for (const std::string& name : slotNodes) {
        engine::Transform* node = rig->FindNode(name);
        slots.emplace_back(node ? node->gameObject() : nullptr);
    }
}

void HatManagerC2::RemoveHat() {
    if (OrvikExtension::RecylableObject* hat = currentHat.Get()) hat->Recyle();
    currentHat.Reset();
}
