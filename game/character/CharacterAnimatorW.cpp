/*
 * Keeps the character's current state, smoothed speed, landing flag and waiting climb, and passes
 * them on as parameters of the engine Animator. Requests set a parameter, fire a trigger or do
 * both, while the speed is written by Update alone. The relay's climb event comes back through
 * OnClimbEvent, which runs the stored pull-up. Without an Animator the parameter writes are
 * skipped, but the state and the landing times are still kept.
 */
#include "game/character/CharacterAnimatorW.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/character/AnimationEventTrigger.h"

namespace {
constexpr int kState = engine::Animator::StringToHash("State");
constexpr int kChangeState = engine::Animator::StringToHash("ChangeState");
constexpr int kMoveSpeed = engine::Animator::StringToHash("MoveSpeed");
constexpr int kClimb = engine::Animator::StringToHash("Climb");
constexpr int kLandingType = engine::Animator::StringToHash("LandingType");
constexpr int kLanding = engine::Animator::StringToHash("Landing");
constexpr int kVehicleType = engine::Animator::StringToHash("VehicleType");
constexpr int kHitted = engine::Animator::StringToHash("Hitted");
// "MoveSpeed" follows its target at this rate, per second.
constexpr float kMoveSpeedRate = 5.f;
}  // namespace

void CharacterAnimatorW::Awake() {
    animator.Reset(GetComponent<engine::Animator>());
    eventTrigger.Reset(GetComponent<AnimationEventTrigger>());
    if (AnimationEventTrigger* relay = eventTrigger.Get())
        relay->RegisterEvent("climb", [this] { OnClimbEvent(); });
}

void CharacterAnimatorW::OnDisable() {
    isLanding = false;
    if (climbPending) OnClimbEvent();
}

void CharacterAnimatorW::Update() {
    // Covers a share of the gap each frame: at 0.02 s that is 5 x 0.02 = 0.1 of it. The clamp
    // makes a frame of 0.2 s or longer land on the target instead of passing it.
    moveSpeed += (targetMoveSpeed - moveSpeed) * engine::Clamp01(kMoveSpeedRate * engine::Time::deltaTime());
    if (engine::Animator* a = animator.Get()) a->SetFloat(kMoveSpeed, moveSpeed, "MoveSpeed");
}

void CharacterAnimatorW::ChangeState(AnimationState state) {
    if (state != currentState) SwitchState(state);
}

void CharacterAnimatorW::SwitchState(AnimationState state) {
    // Re-entering a state leaves the climb clip, whose "climb" event would then never come:
    // the waiting pull-up runs now, so the climb always ends.
    if (climbPending) OnClimbEvent();
    // The integer is written before the trigger, so the transition the trigger starts reads the
    // new state.
    SetState(state);
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kChangeState, "ChangeState");
}

void CharacterAnimatorW::SetState(AnimationState state) {
    currentState = state;
    if (engine::Animator* a = animator.Get()) a->SetInteger(kState, static_cast<int>(state), "State");
}

void CharacterAnimatorW::Fall(FallingType type) {
    const AnimationState target =
        type == FallingType::Hard ? AnimationState::HardFalling : AnimationState::Falling;
    if (currentState != target) SwitchState(target);
}

void CharacterAnimatorW::Landing(LandingType type, std::function<void()> finish) {
    StartCoroutine(IELanding(type, std::move(finish)));
}

// finish is taken by value so that it lives in the coroutine across the wait.
engine::Routine CharacterAnimatorW::IELanding(LandingType type, std::function<void()> finish) {
    if (engine::Animator* a = animator.Get()) {
        a->SetInteger(kLandingType, static_cast<int>(type), "LandingType");
        a->SetTrigger(kLanding, "Landing");
    }
    isLanding = true;
    const size_t index = static_cast<size_t>(type);
    // A type past the end of landingTime waits 0 seconds instead of reading out of range.
    const float seconds = index < landingTime.size() ? landingTime[index] : 0.f;
    co_await engine::WaitForSeconds(seconds);
    isLanding = false;
    if (finish) finish();
}

void CharacterAnimatorW::Climb(std::function<void()> onClimbStep) {
    OnClimbStep = std::move(onClimbStep);
    climbPending = true;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kClimb, "Climb");
}

void CharacterAnimatorW::OnClimbEvent() {
    // Cleared before the action runs, so a pull-up that switches state does not make SwitchState
    // run it again.
    climbPending = false;
    // Kept after running: a late event runs it again, and the character ignores a pull-up it
    // is not waiting for.
    if (OnClimbStep) OnClimbStep();
}

void CharacterAnimatorW::ChangeVehicle(VehicleType type) {
    if (engine::Animator* a = animator.Get())
        a->SetInteger(kVehicleType, static_cast<int>(type), "VehicleType");
    // SwitchState rather than ChangeState: the state is unchanged, so ChangeState would fire
    // nothing.
    SwitchState(currentState);
}

void CharacterAnimatorW::GetHit() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kHitted, "Hitted");
}
