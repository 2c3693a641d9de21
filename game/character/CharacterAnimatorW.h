#pragma once
// Sits on every character model next to the engine Animator and turns the character's requests
// into the animator controller's parameters (Animations/Character):
//   "State" int (AnimationState), "ChangeState" trigger, "MoveSpeed" float (smoothed about 5 per
//   second), "Climb" trigger, "LandingType" int, "Landing" trigger, "VehicleType" int, "Hitted"
//   trigger; the climb clip raises the animation event "climb".
// It tells the character while a landing runs (input is ignored meanwhile) and runs the climb's
// pull-up at the "climb" event.
//
// A climb always ends: a disabled model (a skin change) or a state switch that arrives while the climb waits
// for its event (a vehicle or skin change re-enters the current state, a death) takes the animator out of the
// climb clip, so the event would never come; the waiting pull-up is run at once instead.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/character/AnimationState.h"

namespace engine {
class Animator;
}
class AnimationEventTrigger;
enum class VehicleType;

class CharacterAnimatorW : public engine::Component {
public:
    /// Seconds each landing type holds the character, indexed by LandingType (Normal, Hard).
    std::vector<float> landingTime{0.25f, 0.8f};
    /// Carried; the smoothing rate in use is 5 per second.
    float changeMoveSpeed = 5.f;

    /// A landing routine runs (the first of overlapping landings to end clears it).
    bool IsLanding() const { return isLanding; }
    AnimationState CurrentState() const { return currentState; }
    float MoveSpeed() const { return moveSpeed; }
    /// A climb was started and its "climb" event has not come yet.
    bool IsWaitingClimbEvent() const { return climbPending; }
    engine::Animator* EngineAnimator() const { return animator.Get(); }

    /// SwitchState only when `state` differs from CurrentState.
    void ChangeState(AnimationState state);
    /// SetState, then fire "ChangeState" (re-enters the state even if it is the same).
    void SwitchState(AnimationState state);
    /// CurrentState and "State" = state; no trigger.
    void SetState(AnimationState state);
    /// HardFalling for Hard, Falling for Normal; switches only if the state differs.
    void Fall(FallingType type);
    /// "LandingType", "Landing"; IsLanding for landingTime[type] seconds, then `finish`.
    void Landing(LandingType type, std::function<void()> finish = {});
    /// Stores the pull-up action and fires "Climb"; the action runs at the "climb" event.
    void Climb(std::function<void()> onClimbStep);
    /// "VehicleType" = type, then re-enters the current state with the new riding set.
    void ChangeVehicle(VehicleType type);
    /// The wanted "MoveSpeed".
    void SetSpeed(float speed) { targetMoveSpeed = speed; }
    /// Fires "Hitted".
    void GetHit();

    void Awake() override;
    /// A model put back in the pool (a skin change) ends its landing and runs a waiting
    /// pull-up: its routines stop with it, and a stuck landing would block input for good.
    void OnDisable() override;
    void Update();

private:
    void OnClimbEvent();
    engine::Routine IELanding(LandingType type, std::function<void()> finish);

    engine::WeakRef<engine::Animator> animator;
    engine::WeakRef<AnimationEventTrigger> eventTrigger;
    AnimationState currentState = AnimationState::Idle;
    float moveSpeed = 0.f;
    float targetMoveSpeed = 0.f;
    bool isLanding = false;
    bool climbPending = false;
    std::function<void()> OnClimbStep;
};
