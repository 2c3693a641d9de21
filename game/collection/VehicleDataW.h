#pragma once
// A vehicle the character mounts for a limited time (jetpack, hover bike, ground vehicles).
#include "engine/assets/AssetRef.h"
#include "engine/core/GameObject.h"
#include "game/stage/BaseData.h"

/// Which riding animation the character uses.
enum class VehicleType { Foot = 0, HoverBike = 1, Scooter = 2, Pattin = 3, Jetpack = 4 };
/// Which set of attachment points on the character model receives the model.
enum class VehicleSlot { Normal = 0, Foot = 1, Jetpack = 2, HoverBike = 3 };

class VehicleDataW : public BaseData {
public:
    /// Uniform scale of the avatar sprite shown on the character while mounted.
    float avatarScale = 1.f;
    VehicleType Type = VehicleType::Foot;
    VehicleSlot Slot = VehicleSlot::Normal;
    /// Poolable model template spawned at each attachment point of the slot.
    engine::AssetRef<engine::GameObject> Model;
    /// The models stay shown even while the character model hides its vehicle.
    bool AlwayTurnOn = false;
    /// Mounting switches the character to flight.
    bool IsFly = false;
    /// Price shown on the vehicle's offer.
    int Price = 0;
    /// How long the vehicle stays mounted, seconds.
    int TimeUse = 10;
};
