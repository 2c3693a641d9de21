#pragma once
// The visible side of the character, a child of the character object: it turns toward the
// movement, owns the live model (the skin in use, from the pool) with the hat in use, mounts a
// vehicle for its time with a count-down label, and drives the hands used by climbing.
//
// Static events: OnEquipVehicle at the start of a mount, OnRemoveVehicle at the end of a
// dismount, OnToggleFly(the vehicle flies) on mount and (false) on dismount.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"

namespace engine {
class FeetGrounder;
class WorldSprite;
}  // namespace engine
class CharacterModelW;
class HatDataW;
class PlayerIKC2;
class SkinDataW;
class TimeCounterParkour;
class VehicleDataW;

class CharacterGraphicW : public engine::Component {
public:
    /// Turning rate toward targetRotation, per second.
    float rotationSpeed = 12.f;
    /// Count-down of the mounted vehicle's time.
    engine::WeakRef<TimeCounterParkour> counter;
    /// Shows the mounted vehicle's avatar.
    engine::WeakRef<engine::WorldSprite> vehicleAvatar;
    /// Wanted world rotation.
    engine::Quat targetRotation{1.f, 0.f, 0.f, 0.f};

    static inline engine::Event<> OnEquipVehicle;
    static inline engine::Event<> OnRemoveVehicle;
    static inline engine::Event<bool> OnToggleFly;

    PlayerIKC2* IK() const { return ik.Get(); }
    engine::FeetGrounder* GrounderIk() const { return grounderIk.Get(); }
    CharacterModelW* CurrentModel() const { return currentModel.Get(); }
    const VehicleDataW* CurrentVehicle() const { return currentVehicle; }
    bool HasVehicle() const { return currentVehicle != nullptr; }
    /// A vehicle is mounted and it flies.
    bool IsFlyingVehicle() const;
    float Speed() const { return speed; }

    /// Replaces the model with a pooled copy of the skin's model (hat, speed and vehicle kept).
    /// A missing skin or model is logged and the current model stays.
    void ChangeModel(const SkinDataW* skin);
    /// The current model's hat.
    void ChangeHat(const HatDataW* hat);
    /// Mounts a vehicle for its TimeUse seconds (replacing any mounted one).
    void SetVehicle(const VehicleDataW* vehicle);
    /// Dismounts.
    void RemoveVehicle();
    /// Rotation eases toward targetRotation (rotationSpeed x dt).
    void UpdateRotation();
    /// targetRotation and rotation at once.
    void SetRotation(engine::Quat rotation);
    void SetTargetRotation(engine::Quat rotation) { targetRotation = rotation; }
    /// targetRotation, and a 0.5 s rotation tween to it.
    void RotateTo(engine::Quat rotation);
    /// The movement-animation speed, re-applied to a new model.
    void SetSpeed(float value);
    /// Stops the vehicle count-down display.
    void Clear();

    void Awake() override;
    void Start() override;

private:
    engine::Routine IEWaitDataThenDress();

    engine::WeakRef<PlayerIKC2> ik;
    engine::WeakRef<engine::FeetGrounder> grounderIk;
    engine::WeakRef<CharacterModelW> currentModel;
    const VehicleDataW* currentVehicle = nullptr;
    bool currentVehicleFlies = false;
    engine::tween::Tween rotateTween;
    float speed = 0.f;
};
