/*
 * Swaps a pooled hat model on the character's attachment points. Awake looks the points up by rig
 * node name unless they were already assigned; ChangeHat gives the old hat back, checks the new
 * record, then spawns a copy under the matching point. currentHat remembers that copy so that
 * RemoveHat can recycle it.
 */
#include "game/character/HatManagerC2.h"

#include "engine/anim/ModelInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/collection/HatDataW.h"
#include "toolkit/Pool/PoolObjects.h"

void HatManagerC2::Awake() {
    if (!slots.empty()) return;
    engine::ModelInstance* rig = GetComponentInChildren<engine::ModelInstance>(true);
    if (!rig || !rig->Build()) return;
    for (const std::string& name : slotNodes) {
        engine::Transform* node = rig->FindNode(name);
        // A node that is not found still takes an entry, so the names after it keep the index that
        // matches their slot value.
        slots.emplace_back(node ? node->gameObject() : nullptr);
    }
}

void HatManagerC2::RemoveHat() {
    if (OrvikExtension::RecylableObject* hat = currentHat.Get()) hat->Recyle();
    currentHat.Reset();
}

void HatManagerC2::ChangeHat(const HatDataW* data) {
    // Runs before the checks, so a null record or a failed lookup ends with no hat instead of the
    // previous one.
    RemoveHat();
    if (!data) return;
    engine::GameObject* prefab = data->ModelPrefab.get();
    auto* original = prefab ? prefab->GetComponent<OrvikExtension::RecylableObject>() : nullptr;
    if (!original) {
        engine::Log::Error("HatManagerC2: hat '{}' has no poolable model (ModelPrefab '{}')", data->ID,
                           data->ModelPrefab.path());
        return;
    }
    const int slot = static_cast<int>(data->Slot);
    engine::GameObject* point =
        slot >= 0 && slot < static_cast<int>(slots.size()) ? slots[slot].Get() : nullptr;
    if (!point) {
        engine::Log::Error("HatManagerC2 on '{}': no attachment point for slot {} of hat '{}'",
                           gameObject()->name(), slot, data->ID);
        return;
    }
    OrvikExtension::RecylableObject* hat =
        OrvikExtension::PoolObjects::Ins()->Spawn(original, point->transform());
    if (!hat) return;
    hat->transform()->SetLocalScale(engine::Vec3(1.f));
    currentHat.Reset(hat);
}
