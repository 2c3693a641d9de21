#include "game/character/CharacterModelW.h"

#include "engine/anim/BipedIK.h"
#include "engine/anim/ModelInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/character/CharacterAnimatorW.h"
#include "game/character/HatManagerC2.h"

void CharacterModelW::Awake() {
    if (!animator) animator.Reset(GetComponentInChildren<CharacterAnimatorW>(true));
    if (!fullBodyBipedIK) fullBodyBipedIK.Reset(GetComponentInChildren<engine::BipedIK>(true));
    if (!hatManager) hatManager.Reset(GetComponentInChildren<HatManagerC2>(true));
    FindRigNodes();
}

void CharacterModelW::FindRigNodes() {
    engine::ModelInstance* rig = GetComponentInChildren<engine::ModelInstance>(true);
    if (!rig || !rig->Build()) return;
    if (!graphic)
        if (engine::Transform* root = rig->rigRoot()) graphic.Reset(root->gameObject());
    const auto fill = [&](std::vector<engine::WeakRef<engine::GameObject>>& slots,
                          const std::vector<std::string>& names) {
        if (!slots.empty()) return;
        for (const std::string& name : names) {
            if (engine::Transform* node = rig->FindNode(name))
                slots.emplace_back(node->gameObject());
            else
                engine::Log::Error("CharacterModelW on '{}': the rig has no node '{}'", gameObject()->name(),
                                   name);
        }
    };
    fill(jetpackSlots, jetpackSlotNodes);
    fill(normalVehicleSlots, normalVehicleSlotNodes);
    fill(footSlots, footSlotNodes);
    fill(hoverBikeSlots, hoverBikeSlotNodes);
}

void CharacterModelW::OnSpawn() {
    RecylableObject::OnSpawn();
    if (CharacterAnimatorW* a = animator.Get()) a->SetState(AnimationState::Idle);
}

void CharacterModelW::OnRecyle() {
    RecylableObject::OnRecyle();
    RemoveVehicle();
}

void CharacterModelW::ToggleGraphic(bool show) {
    if (engine::GameObject* g = graphic.Get()) g->SetActive(show);
}

void CharacterModelW::EnableIK(bool isEnable) {
    if (engine::BipedIK* ik = fullBodyBipedIK.Get()) ik->SetEnabled(isEnable);
}

void CharacterModelW::RemoveVehicle() {
    currentVehicle = nullptr;
    for (auto& copy : vehicleModels)
        if (OrvikExtension::RecylableObject* c = copy.Get()) c->Recyle();
    vehicleModels.clear();
    if (CharacterAnimatorW* a = animator.Get()) a->ChangeVehicle(static_cast<VehicleType>(0));
    EnableIK(true);
}

void CharacterModelW::ActiveVehicle(bool value) {
    if (!currentVehicle) return;
    vehicleActive = value;
}
