/*
 * Registers the character, input and camera types with the engine's component registry. Each entry
 * ties a quoted name to a C++ member, often with a note on its unit or role.
 * RegisterCharacterTypes, the one function visible outside, fetches the shared registry and passes
 * it through three helpers: enums and records, then the character's components, then input and
 * cameras. The quoted names stand apart from the C++ ones, so a member can be renamed freely,
 * while a changed string no longer matches data written with the old one.
 */
#include "game/character/CharacterTypes.h"

#include "engine/anim/BipedIK.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/WorldSprite.h"
#include "engine/ui/Joystick.h"
#include "game/character/AnimationEventTrigger.h"
#include "game/character/AnimationState.h"
#include "game/character/CameraControllerW.h"
#include "game/character/CharacterAnimatorW.h"
#include "game/character/CharacterGraphicW.h"
#include "game/character/CharacterModelW.h"
#include "game/character/CharacterSoundConfigW.h"
#include "game/character/ClimbConfig.h"
#include "game/character/ControlPositionJoyStick.h"
#include "game/character/CustomDynamicJoystick.h"
#include "game/character/EnvironmentForceW.h"
#include "game/character/FixedJoystick.h"
#include "game/character/HatManagerC2.h"
#include "game/character/InputButtonC2.h"
#include "game/character/InputManagerW.h"
#include "game/character/LookatUpdateParkour.h"
#include "game/character/PlayerIKC2.h"
#include "game/character/PlayerMoveConfigsW.h"
#include "game/character/PlayerW.h"
#include "game/character/UITouchPanelC2.h"
#include "game/character/VirtualCameraControllerW.h"
#include "game/stage/TimeCounterParkour.h"
#include "toolkit/Pool/RecylableObject.h"

namespace {

// Enums and the ClimbConfig struct come ahead of PlayerMoveConfigsW, which has a ClimbConfig
// field, so a type is registered before the record that holds it.
void RegisterRecords(engine::ComponentRegistry& r) {
    // Each string is paired with its enumerator and not with a number, so the enum can be
    // reordered without touching this table. A new state needs an entry here before it can be
    // named.
    r.RegisterEnum<AnimationState>("AnimationState", {{"Idle", AnimationState::Idle},
                                                      {"Move", AnimationState::Move},
                                                      {"Falling", AnimationState::Falling},
                                                      {"HardFalling", AnimationState::HardFalling},
                                                      {"Dead", AnimationState::Dead},
                                                      {"Fly", AnimationState::Fly}});
    // FallingType and LandingType share the names Normal and Hard but are separate types, so each
    // has its own table.
    r.RegisterEnum<FallingType>("FallingType",
                                {{"Normal", FallingType::Normal}, {"Hard", FallingType::Hard}});
    r.RegisterEnum<LandingType>("LandingType",
                                {{"Normal", LandingType::Normal}, {"Hard", LandingType::Hard}});
    r.RegisterEnum<IKType>("IKType", {{"RightHand", IKType::RightHand}, {"LeftHand", IKType::LeftHand}});

    // A struct and not a record of its own: its values live inside PlayerMoveConfigsW. By its note
    // AngleThreshold is exclusive, so with 30 a slope of 29 degrees can be climbed and one of
    // exactly 30 cannot.
    r.RegisterStruct<ClimbConfig>("ClimbConfig")
        .Field("Layer", &ClimbConfig::Layer, "layers climbed; they also block head room (bit mask)")
        .Field("RaycastHeight", &ClimbConfig::RaycastHeight, "hand probes' start above the feet, units")
        .Field("RaycastZ", &ClimbConfig::RaycastZ, "hand probes' start in front of the body, units")
        .Field("RaycastDistance", &ClimbConfig::RaycastDistance, "length of each hand probe, units")
        .Field("RaycastRadius", &ClimbConfig::RaycastRadius, "hand probe sphere radius, units")
        .Field("HandDistance", &ClimbConfig::HandDistance, "sideways offset of each hand probe, units")
        .Field("ClimbStep", &ClimbConfig::ClimbStep, "largest horizontal snap toward the ledge, units")
        .Field("BeginOffset", &ClimbConfig::BeginOffset, "body hangs this far below the ledge point, units")
        .Field("TimeDo", &ClimbConfig::TimeDo, "seconds of the pull-up")
        .Field("AngleThreshold", &ClimbConfig::AngleThreshold,
               "largest slope under a hand, degrees (exclusive)")
        .Field("DoEase", &ClimbConfig::DoEase, "ease of the pull-up");

    using M = PlayerMoveConfigsW;
    // Mind the signs. Gravity is entered as a positive number, while the fall velocities are
    // negative, so "at or below" means falling at least that fast: with HardLandingVelocity at
    // -15, touching down at -18 is a hard landing and at -10 is not. VehicleBoostSpeed is added to
    // BaseMoveSpeed and does not multiply it: 6 with a boost of 4 gives 10 units per second at
    // full deflection. Changing a field marked as carried and unused has no effect on movement.
    r.Register<PlayerMoveConfigsW>("PlayerMoveConfigsW")
        .Field("GroundLayer", &M::GroundLayer, "layers the foot probe stands on (bit mask)")
        .Field("GroundCheckRadius", &M::GroundCheckRadius, "foot probe radius, units")
        .Field("GroundCheckOffset", &M::GroundCheckOffset, "probe start above feet + radius, units")
        .Field("GroundCheckDistance", &M::GroundCheckDistance, "foot probe length, units")
        .Field("SpeedChange", &M::SpeedChange, "carried; unused")
        .Field("BaseMoveSpeed", &M::BaseMoveSpeed, "units per second at full deflection")
        .Field("VehicleBoostSpeed", &M::VehicleBoostSpeed,
               "added while a vehicle is mounted, units per second")
        .Field("BoostMovementSpeed", &M::BoostMovementSpeed, "carried; unused")
        .Field("RotationSpeed", &M::RotationSpeed, "carried; unused")
        .Field("Gravity", &M::Gravity, "units per second squared, positive")
        .Field("MinFallVelocity", &M::MinFallVelocity, "terminal vertical velocity, negative")
        .Field("NormalLandingVelocity", &M::NormalLandingVelocity, "carried; unused")
        .Field("HardLandingVelocity", &M::HardLandingVelocity, "hard landing at or below, negative")
        .Field("DeadFallVelocity", &M::DeadFallVelocity, "no climbing at or below, negative")
        .Field("HardFallingHeight", &M::HardFallingHeight, "carried; unused")
        .Field("EdgeFallFactor", &M::EdgeFallFactor, "ledge-edge push strength, per second")
        .Field("NoSlipDistance", &M::NoSlipDistance, "no edge push within this horizontal distance, units")
        .Field("JumpBufferTime", &M::JumpBufferTime, "seconds")
        .Field("NormalJumpForce", &M::NormalJumpForce, "jump's upward velocity, units per second")
        .Field("HighJumpForce", &M::HighJumpForce, "high jump's upward velocity, units per second")
        .Field("ClimbConfig", &M::ClimbConfig)
        .Field("EnvReduceSpeed", &M::EnvReduceSpeed, "environment force decay, per second")
        .Field("FlySpeed", &M::FlySpeed, "carried; unused")
        .Field("FlyVelocity", &M::FlyVelocity, "flight climb/sink speed, units per second")
        .Field("FlyVelocityUpdateSpeed", &M::FlyVelocityUpdateSpeed, "flight velocity smoothing, per second")
        .Field("FlyReduceSpeed", &M::FlyReduceSpeed, "carried; unused");

    using S = CharacterSoundConfigW;
    // To change the pace of footsteps, set walkCaller on PlayerW; the two delays here are marked
    // as unused. The sound lists may be left empty, since PickRandom returns no clip for an empty
    // list.
    r.Register<CharacterSoundConfigW>("CharacterSoundConfigW")
        .Field("footStepDelayWalk", &S::footStepDelayWalk, "carried; unused")
        .Field("footStepDelayRun", &S::footStepDelayRun, "carried; unused")
        .Field("footStepWalkSounds", &S::footStepWalkSounds)
        .Field("footStepRunSounds", &S::footStepRunSounds, "one at random per footstep")
        .Field("landingSounds", &S::landingSounds)
        .Field("hardLandingSounds", &S::hardLandingSounds, "one at random per hard landing")
        .Field("climbSounds", &S::climbSounds, "one at random per climb")
        .Field("deadSound", &S::deadSound)
        .Field("SupperJump", &S::SupperJump, "played by spring jumps");
}

// Field takes a pointer to the member itself, so a member has to be accessible from this function
// to be listed that way. Private state, such as the graphic's current vehicle, stays out of the
// registry.
void RegisterCharacter(engine::ComponentRegistry& r) {
    // The last three entries are properties and not fields: reads and writes pass through the
    // getter and setter, so whatever the setter does besides storing the value also happens when
    // the value comes from the registry.
    r.Register<PlayerW>("PlayerW")
        .Field("moveConfigs", &PlayerW::moveConfigs, "movement settings record")
        .Field("soundConfigs", &PlayerW::soundConfigs, "sounds record")
        .Field("walkCaller", &PlayerW::walkCaller, "footstep gap")
        .Field("runCaller", &PlayerW::runCaller, "carried; unused")
        .Field("_mcamera", &PlayerW::_mcamera, "camera whose yaw is forward; empty: the main camera")
        .Field("graphic", &PlayerW::graphic)
        .Field("groundParticle", &PlayerW::groundParticle, "dust shown while grounded and moving")
        .Field("shield", &PlayerW::shield, "shown while invincible")
        .Property("IsActivated", &PlayerW::IsActivated, &PlayerW::SetIsActivated, "starts false")
        .Property("DoubleJumpOn", &PlayerW::DoubleJumpOn, &PlayerW::SetDoubleJumpOn,
                  "two jumps before landing (the booster's switch)")
        .Property("HighJumpOn", &PlayerW::HighJumpOn, &PlayerW::SetHighJumpOn,
                  "jumps use HighJumpForce (the booster's switch)");

    // By its note constForce acts as an acceleration, not a speed: a force of 10 adds 5 units per
    // second over half a second inside. How fast such a push fades is set elsewhere, by
    // EnvReduceSpeed in the movement record.
    r.Register<EnvironmentForceW>("EnvironmentForceW")
        .Field("constForce", &EnvironmentForceW::constForce, "units per second added per second inside")
        .Field("removePlayerGravity", &EnvironmentForceW::removePlayerGravity,
               "hold own vertical velocity at 0");

    // Registered without fields: it can be created by name, but this entry offers nothing to set.
    r.Register<AnimationEventTrigger>("AnimationEventTrigger");
    // landingTime is a list in the order of LandingType, so the time for Normal comes first and
    // the time for Hard second; swapping them swaps the two landings. Editing changeMoveSpeed does
    // nothing, as its note gives the rate in use as fixed.
    r.Register<CharacterAnimatorW>("CharacterAnimatorW")
        .Field("landingTime", &CharacterAnimatorW::landingTime, "seconds per LandingType (Normal, Hard)")
        .Field("changeMoveSpeed", &CharacterAnimatorW::changeMoveSpeed, "carried; the rate in use is 5");

    // A solver set here does not last: CharacterGraphicW hands over the current model's solver in
    // Awake and again on each successful model change.
    r.Register<PlayerIKC2>("PlayerIKC2")
        .Field("ik", &PlayerIKC2::ik, "the model's hand solver (set by the graphic)")
        .Field("handWeight", &PlayerIKC2::handWeight, "0..1")
        .Field("handWeightChange", &PlayerIKC2::handWeightChange, "per second");
    // Position decides meaning in both lists, Hat first and Glass second, so entries cannot be
    // reordered. As with the model's vehicle slots, the node names are a fallback for an empty
    // slots list.
    r.Register<HatManagerC2>("HatManagerC2")
        .Field("slots", &HatManagerC2::slots, "attachment points by HatSlot (Hat, Glass)")
        .Field("slotNodes", &HatManagerC2::slotNodes, "rig nodes by HatSlot when slots is empty");
    // The second type argument names the base class, here the one that makes models poolable.
    // animator, fullBodyBipedIK and hatManager can be left unset, because Awake then searches the
    // children for them. Each slot list has a partner list of node names that counts only while
    // the slot list is empty: one entry in jetpackSlots is enough for jetpackSlotNodes to be
    // ignored. vehicleModels is public but not registered, as SetVehicle and RemoveVehicle fill
    // and empty it in play.
    r.Register<CharacterModelW, OrvikExtension::RecylableObject>("CharacterModelW")
        .Field("animator", &CharacterModelW::animator)
        .Field("fullBodyBipedIK", &CharacterModelW::fullBodyBipedIK, "may be empty")
        .Field("hatManager", &CharacterModelW::hatManager, "may be empty")
        .Field("jetpackSlots", &CharacterModelW::jetpackSlots)
        .Field("normalVehicleSlots", &CharacterModelW::normalVehicleSlots)
        .Field("footSlots", &CharacterModelW::footSlots)
        .Field("hoverBikeSlots", &CharacterModelW::hoverBikeSlots)
        .Field("jetpackSlotNodes", &CharacterModelW::jetpackSlotNodes, "rig nodes when jetpackSlots is empty")
        .Field("normalVehicleSlotNodes", &CharacterModelW::normalVehicleSlotNodes, "rig nodes when empty")
        .Field("footSlotNodes", &CharacterModelW::footSlotNodes, "rig nodes when footSlots is empty")
        .Field("hoverBikeSlotNodes", &CharacterModelW::hoverBikeSlotNodes, "rig nodes when empty")
        .Field("graphic", &CharacterModelW::graphic, "visible mesh root")
        .Field("vehicleTweenID", &CharacterModelW::vehicleTweenID);
    // Both links may be left empty, since SetVehicle checks each before using it; without a
    // counter, though, a ride gets no time limit. targetRotation is public but not listed, because
    // the rotation methods set it during play.
    r.Register<CharacterGraphicW>("CharacterGraphicW")
        .Field("rotationSpeed", &CharacterGraphicW::rotationSpeed, "per second")
        .Field("counter", &CharacterGraphicW::counter, "vehicle count-down label")
        .Field("vehicleAvatar", &CharacterGraphicW::vehicleAvatar, "vehicle avatar sprite");
}

// Controls built on an existing widget name it as the second type argument, and the others leave
// that argument out.
void RegisterInputAndCameras(engine::ComponentRegistry& r) {
    r.Register<InputManagerW>("InputManagerW");
    // The note spells out the accepted IDs because no enum table for them is registered here.
    r.Register<InputButtonC2, OrvikExtension::GUI::ButtonScale>("InputButtonC2")
        .Field("ID", &InputButtonC2::ID, "\"Up\", \"Down\" or \"Jump\"");
    r.Register<ControlPositionJoyStick>("ControlPositionJoyStick")
        .Field("_mJoyStick", &ControlPositionJoyStick::_mJoyStick)
        .Field("disableWhenNotUse", &ControlPositionJoyStick::disableWhenNotUse);
    // The threshold is measured in radii, so it grows with the joystick: at 1, a stick with a
    // radius of 80 pixels lets the handle travel 80 before the background follows. It is a
    // property, so the value goes through SetMoveThreshold.
    r.Register<CustomDynamicJoystick, engine::ui::Joystick>("CustomDynamicJoystick")
        .Property("moveThreshold", &CustomDynamicJoystick::MoveThreshold,
                  &CustomDynamicJoystick::SetMoveThreshold,
                  "radii of handle travel before the background follows");
    // Adds no fields of its own to those of the Joystick base.
    r.Register<FixedJoystick, engine::ui::Joystick>("FixedJoystick");
    r.Register<UITouchPanelC2>("UITouchPanelC2");

    // Strength is in degrees per pixel, so at 0.1 a drag of 200 pixels asks for a turn of 20
    // degrees. Going by their notes, minXAngle and maxXAngle do not widen or narrow the view,
    // because the limits in use are fixed at -88 and 88.
    r.Register<CameraControllerW>("CameraControllerW")
        .Field("baseRotateStrength", &CameraControllerW::baseRotateStrength, "degrees per pixel")
        .Field("rotateStrengthRange", &CameraControllerW::rotateStrengthRange, "degrees per pixel")
        .Field("rotateSpeed", &CameraControllerW::rotateSpeed, "per second")
        .Field("minXAngle", &CameraControllerW::minXAngle, "carried; the limit is -88")
        .Field("maxXAngle", &CameraControllerW::maxXAngle, "carried; the limit is 88");
    // The two angles are the ends of a setting that runs from 0 to 1: with 40 and 80, setting 0
    // gives 40 degrees and setting 1 gives 80.
    r.Register<VirtualCameraControllerW>("VirtualCameraControllerW")
        .Field("cameras", &VirtualCameraControllerW::cameras, "the cameras taking turns")
        .Field("minFOV", &VirtualCameraControllerW::minFOV, "degrees at setting 0")
        .Field("maxFOV", &VirtualCameraControllerW::maxFOV, "degrees at setting 1");
    // cameraRotator and clampAngle are only carried, which leaves characterTrans and speed as the
    // fields worth setting.
    r.Register<LookatUpdateParkour>("LookatUpdateParkour")
        .Field("cameraRotator", &LookatUpdateParkour::cameraRotator, "carried")
        .Field("characterTrans", &LookatUpdateParkour::characterTrans)
        .Field("clampAngle", &LookatUpdateParkour::clampAngle, "carried")
        .Field("speed", &LookatUpdateParkour::speed, "per second");
}

}  // namespace

// Has to run before anything asks the registry for one of these types by name, since until then
// they are unknown to it.
void RegisterCharacterTypes() {
    // Taken by reference so that the helpers fill the shared registry and not a copy.
    auto& registry = engine::ComponentRegistry::Get();
    RegisterRecords(registry);
    RegisterCharacter(registry);
    RegisterInputAndCameras(registry);
}
