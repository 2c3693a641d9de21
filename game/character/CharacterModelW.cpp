/*
 * Runs one pooled character model: it finds its parts on waking, resets itself on its way out of
 * and into the pool, and hangs copies of a vehicle's model on the rig's attachment points. Awake
 * fills only the links left empty, so links set beforehand win. SetVehicle always passes through
 * RemoveVehicle first, and vehicleModels remembers the copies so they can be given back.
 * ActiveVehicle shows, hides and scales the attachment points, not the copies on them.
 */
#include "game/character/CharacterModelW.h"

#include "engine/anim/BipedIK.h"
#include "engine/anim/ModelInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/character/CharacterAnimatorW.h"
#include "game/character/HatManagerC2.h"
#include "game/collection/VehicleDataW.h"
#include "toolkit/Pool/PoolObjects.h"

namespace {
// Seconds of the vehicle pop-in, from scale 0 with an overshoot.
constexpr float kVehiclePopTime = 0.3f;
}  // namespace

void CharacterModelW::Awake() {
    if (!animator) animator.Reset(GetComponentInChildren<CharacterAnimatorW>(true));
    if (!fullBodyBipedIK) fullBodyBipedIK.Reset(GetComponentInChildren<engine::BipedIK>(true));
    if (!hatManager) hatManager.Reset(GetComponentInChildren<HatManagerC2>(true));
    FindRigNodes();
}

// Nodes can be looked up only once the rig is built; with no rig, or a failed build, the slot
// lists stay as they were.
void CharacterModelW::FindRigNodes() {
    engine::ModelInstance* rig = GetComponentInChildren<engine::ModelInstance>(true);
    if (!rig || !rig->Build()) return;
    if (!graphic)
        if (engine::Transform* root = rig->rigRoot()) graphic.Reset(root->gameObject());
    // A list with even one entry is left alone. A missing node is logged and skipped, so a list
    // can end up shorter than its names: if only LeftFootSlot is found, footSlots gets one entry.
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
    // By default this looks up the same node as the normal list, Seat, so both lists can point at
    // one object.
    fill(hoverBikeSlots, hoverBikeSlotNodes);
}

void CharacterModelW::OnSpawn() {
    RecylableObject::OnSpawn();
    // A reused copy may have been given back in another state, such as Dead, so it starts again
    // from Idle.
    if (CharacterAnimatorW* a = animator.Get()) a->SetState(AnimationState::Idle);
}

// Without RemoveVehicle the vehicle copies would enter the pool still attached to this model.
void CharacterModelW::OnRecyle() {
    RecylableObject::OnRecyle();
    RemoveVehicle();
}

void CharacterModelW::ChangeHat(const HatDataW* data) {
    if (HatManagerC2* hats = hatManager.Get()) hats->ChangeHat(data);
}

void CharacterModelW::ToggleGraphic(bool show) {
    if (engine::GameObject* g = graphic.Get()) g->SetActive(show);
}

const std::vector<engine::WeakRef<engine::GameObject>>& CharacterModelW::GetVehicleSlots(
    VehicleSlot slot) const {
    switch (slot) {
        case VehicleSlot::Normal:
            return normalVehicleSlots;
        case VehicleSlot::Jetpack:
            return jetpackSlots;
        case VehicleSlot::HoverBike:
            return hoverBikeSlots;
        default:
            return footSlots;
    }
}

// Null simply leaves the model on foot, as RemoveVehicle has already run. A vehicle without a
// poolable model is logged but still counts as mounted: the animator changes and the hands go off,
// and only the copies are missing.
void CharacterModelW::SetVehicle(const VehicleDataW* vehicle) {
    RemoveVehicle();
    if (!vehicle) return;
    currentVehicle = vehicle;
    if (CharacterAnimatorW* a = animator.Get()) a->ChangeVehicle(vehicle->Type);
    engine::GameObject* prefab = vehicle->Model.get();
    auto* original = prefab ? prefab->GetComponent<OrvikExtension::RecylableObject>() : nullptr;
    if (!original)
        engine::Log::Error("CharacterModelW: vehicle '{}' has no poolable model (Model '{}')", vehicle->ID,
                           vehicle->Model.path());
    // Each live point gets its own copy, so a list with two foot points takes two and a single
    // Seat takes one.
    for (const auto& point : GetVehicleSlots(vehicle->Slot)) {
        if (!original || !point) continue;
        auto* copy = OrvikExtension::PoolObjects::Ins()->Spawn(original, point->transform());
        if (!copy) continue;
        // The pop-in scales the points, so the copies under them stay at 1.
        copy->transform()->SetLocalScale(engine::Vec3(1.f));
        vehicleModels.emplace_back(copy);
    }
    // Has to follow RemoveVehicle, which switches the solver back on.
    EnableIK(false);
}

void CharacterModelW::EnableIK(bool isEnable) {
    if (engine::BipedIK* ik = fullBodyBipedIK.Get()) ik->SetEnabled(isEnable);
}

// Also works with nothing mounted: the loop has no copies to return, and the animator and hands
// are set to their on-foot state again.
void CharacterModelW::RemoveVehicle() {
    currentVehicle = nullptr;
    for (auto& copy : vehicleModels)
        if (OrvikExtension::RecylableObject* c = copy.Get()) c->Recyle();
    vehicleModels.clear();
    if (CharacterAnimatorW* a = animator.Get()) a->ChangeVehicle(VehicleType::Foot);
    EnableIK(true);
}

void CharacterModelW::ActiveVehicle(bool value) {
    if (!currentVehicle) return;
    value = value || currentVehicle->AlwayTurnOn;
    // With a call every frame, the pop-in would restart from scale 0 each time without this early
    // return.
    if (value == vehicleActive) return;
    vehicleActive = value;
    // Stops a pop-in still under way, which would otherwise go on scaling the points after this
    // change.
    engine::tween::Tweens::Kill(vehicleTweenID);
    for (const auto& pointRef : GetVehicleSlots(currentVehicle->Slot)) {
        engine::GameObject* point = pointRef.Get();
        if (!point) continue;
        point->SetActive(value);
        if (!value) continue;
        // The tween is given only its end scale, so the start is set by hand.
        point->transform()->SetLocalScale(engine::Vec3(0.f));
        engine::tween::Scale(point->transform(), engine::Vec3(1.f), kVehiclePopTime)
            .SetEase(engine::tween::Ease::OutBack)
            .SetId(vehicleTweenID);
    }
}
