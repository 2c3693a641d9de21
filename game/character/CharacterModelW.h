#pragma once
// One character model (a skin): its animator driver, its hand solver, its hat manager and the
// attachment points that receive copies of a mounted vehicle's model. Models are pooled: the
// graphic takes one from the pool for the skin in use and gives it back on a skin change.
//
// Vehicle display: ActiveVehicle(value) is called every frame by the character (true unless
// climbing or landing); a vehicle with AlwayTurnOn always shows. A change hides the attachment
// points, or shows them popping in from scale 0 to 1 over 0.3 s with an overshoot.
#include <string>
#include <vector>

#include "engine/core/WeakRef.h"
#include "toolkit/Pool/RecylableObject.h"

namespace engine {
class BipedIK;
class GameObject;
}  // namespace engine
class CharacterAnimatorW;
class HatDataW;
class HatManagerC2;
class VehicleDataW;
enum class VehicleSlot;

class CharacterModelW : public OrvikExtension::RecylableObject {
public:
    engine::WeakRef<CharacterAnimatorW> animator;
    /// May be empty: no hands.
    engine::WeakRef<engine::BipedIK> fullBodyBipedIK;
    /// May be empty: no hats.
    engine::WeakRef<HatManagerC2> hatManager;
    /// Attachment points per vehicle slot.
    std::vector<engine::WeakRef<engine::GameObject>> jetpackSlots;
    std::vector<engine::WeakRef<engine::GameObject>> normalVehicleSlots;
    std::vector<engine::WeakRef<engine::GameObject>> footSlots;
    std::vector<engine::WeakRef<engine::GameObject>> hoverBikeSlots;
    /// Rig node names that fill an empty slot list when the model wakes (the attachment points
    /// of a ModelInstance are built at run time, so templates name them instead of linking them).
    std::vector<std::string> jetpackSlotNodes{"Back"};
    std::vector<std::string> normalVehicleSlotNodes{"Seat"};
    std::vector<std::string> footSlotNodes{"LeftFootSlot", "RightFootSlot"};
    std::vector<std::string> hoverBikeSlotNodes{"Seat"};
    /// The visible mesh root (hidden in first-person view); empty: the model's rig.
    engine::WeakRef<engine::GameObject> graphic;
    /// The vehicle copies now attached.
    std::vector<engine::WeakRef<OrvikExtension::RecylableObject>> vehicleModels;
    /// Tween id of the vehicle pop-in.
    std::string vehicleTweenID = "vehicle_scale";

    CharacterAnimatorW* Animator() const { return animator.Get(); }
    const VehicleDataW* CurrentVehicle() const { return currentVehicle; }
    bool IsVehicleActive() const { return vehicleActive; }

    /// Forwarded to the hat manager, if any.
    void ChangeHat(const HatDataW* data);
    /// Shows or hides `graphic`.
    void ToggleGraphic(bool show);
    /// Replaces the attached vehicle: animator riding set, copies on the slot's points, hands off.
    void SetVehicle(const VehicleDataW* vehicle);
    /// Gives back the vehicle copies, animator on foot, hands back on.
    void RemoveVehicle();
    /// See the header comment.
    void ActiveVehicle(bool value);
    /// The attachment points of a vehicle slot (Foot and unknown slots: footSlots).
    const std::vector<engine::WeakRef<engine::GameObject>>& GetVehicleSlots(VehicleSlot slot) const;
    /// Enables the hand solver, if any.
    void EnableIK(bool isEnable);

    void Awake() override;
    void OnSpawn() override;
    void OnRecyle() override;

private:
    void FindRigNodes();

    bool vehicleActive = true;
    const VehicleDataW* currentVehicle = nullptr;
};
