#pragma once
// The character's movement settings, a designer data record (Datas/Configs/PlayerMoveConfigs).
// Defaults here are the code's; the shipped values live in the record, with the reasons for
// them. Speeds are units per second, accelerations units per second squared, times seconds.
#include "engine/assets/Asset.h"
#include "engine/core/Layers.h"
#include "game/character/ClimbConfig.h"

class PlayerMoveConfigsW : public engine::Asset {
public:
    /// Layers that count as ground for the foot probe.
    engine::LayerMask GroundLayer = engine::kAllLayers;
    /// Radius of the foot probe sphere, units.
    float GroundCheckRadius = 0.3f;
    /// Extra height of the probe's start above the feet (the start is raised by radius + this).
    float GroundCheckOffset = 0.1f;
    /// How far down the foot probe sweeps, units.
    float GroundCheckDistance = 0.5f;
    /// Carried in the record; nothing reads it.
    float SpeedChange = 10.f;
    /// Horizontal speed at full joystick deflection on foot.
    float BaseMoveSpeed = 5.f;
    /// Added to BaseMoveSpeed while a vehicle is mounted.
    float VehicleBoostSpeed = 5.f;
    /// Carried in the record; nothing reads it.
    float BoostMovementSpeed = 10.f;
    /// Carried in the record; nothing reads it (the model turns at CharacterGraphicW::rotationSpeed).
    float RotationSpeed = 10.f;
    /// Downward acceleration, a positive number.
    float Gravity = 20.f;
    /// Terminal vertical velocity, a negative number.
    float MinFallVelocity = -30.f;
    /// Carried in the record; nothing reads it.
    float NormalLandingVelocity = -5.f;
    /// A landing after a fall whose lowest vertical velocity was at or below this is hard (negative).
    float HardLandingVelocity = -18.f;
    /// While the current fall's lowest vertical velocity is at or below this, no climbing (negative).
    float DeadFallVelocity = -14.f;
    /// Carried in the record; nothing reads it.
    float HardFallingHeight = 6.f;
    /// Strength of the push off a ledge edge, per second.
    float EdgeFallFactor = 4.f;
    /// Horizontal distance of the probe hit from the body's centre below which no edge push, units.
    float NoSlipDistance = 0.2f;
    /// Window of PlayerW::HasJumpBuffer, seconds.
    float JumpBufferTime = 0.5f;
    /// Upward velocity of a jump.
    float NormalJumpForce = 8.f;
    /// Upward velocity of a jump while the high jump is on.
    float HighJumpForce = 8.f;
    /// Climbing settings.
    ::ClimbConfig ClimbConfig;
    /// Decay rate of the environment force, per second.
    float EnvReduceSpeed = 3.f;
    /// Carried in the record; nothing reads it.
    float FlySpeed = 5.f;
    /// Vertical speed of climbing or sinking in flight.
    float FlyVelocity = 5.f;
    /// Smoothing rate of the flight velocity, per second.
    float FlyVelocityUpdateSpeed = 5.f;
    /// Carried in the record; nothing reads it.
    float FlyReduceSpeed = 5.f;
};
