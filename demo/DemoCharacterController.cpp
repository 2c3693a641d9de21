#include "demo/DemoCharacterController.h"

#include <algorithm>
#include <cmath>

#include "demo/DemoPlatformMover.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BipedIK.h"
#include "engine/anim/FeetGrounder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"

namespace demo {

using namespace engine;

namespace {
// Animator values shared with the character's controller content.
constexpr int kIdle = 0, kMove = 1, kFalling = 2, kHardFalling = 3;
constexpr int kState = Animator::StringToHash("State");
constexpr int kChangeState = Animator::StringToHash("ChangeState");
constexpr int kMoveSpeed = Animator::StringToHash("MoveSpeed");
constexpr int kLanding = Animator::StringToHash("Landing");
constexpr int kLandingType = Animator::StringToHash("LandingType");
constexpr int kClimb = Animator::StringToHash("Climb");

// Seconds in the air before the airborne poses start (steps and bumps stay on foot).
constexpr float kAirborneDelay = 0.12f;
// Seconds the landing clip plays before the body state takes over again.
constexpr float kLandingClipTime = 0.3f;
// Slower landings are not shown at all, units per second.
constexpr float kSoftLandingSpeed = 4.f;
// Vertical speed kept while grounded so the body stays on slopes and steps, units per second.
constexpr float kGroundedPush = 2.f;
// Largest horizontal distance the body moves toward the ledge when it starts hanging, units.
constexpr float kClimbStep = 0.35f;
// Seconds of the snap below the ledge, and the longest wait for the animation's "climb" event.
constexpr float kSnapTime = 0.1f;
constexpr float kEventTimeout = 1.2f;
// Half the model's hand thickness, units.
constexpr float kHandThickness = 0.08f;
// Share of the pull-up after which the hands let go.
constexpr float kHandsRelease = 0.7f;

Vec3 Flat(Vec3 v) {
    return {v.x, 0.f, v.z};
}

float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3.f - 2.f * t);
}
}  // namespace

void DemoCharacterController::Start() {
    controller_.Reset(GetComponent<CharacterController>());
    if (!controller_)
        Log::Error("DemoCharacterController on '{}': needs a CharacterController", gameObject()->name());
    homeParent_.Reset(transform()->parent() ? transform()->parent()->gameObject() : nullptr);
    home_ = transform()->position();
    if (GameObject* g = graphic.Get()) {
        animator_.Reset(g->GetComponentInChildren<Animator>(true));
        ik_.Reset(g->GetComponentInChildren<BipedIK>(true));
        feet_.Reset(g->GetComponentInChildren<FeetGrounder>(true));
        facing_ = g->transform()->rotation();
    }
    if (Animator* a = animator_.Get())
        eventConnection_ = a->onAnimationEvent.Subscribe([this](std::string_view e) { OnAnimationEvent(e); });
}

void DemoCharacterController::OnDestroy() {
    eventConnection_.Disconnect();
}

Vec3 DemoCharacterController::ReadMoveInput() const {
    Vec2 v(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    if (glm::length(v) > 1.f) v = glm::normalize(v);
    // Keys win; the stick steers when no key is held.
    if (glm::dot(v, v) < 0.01f)
        if (ui::Joystick* j = joystick.Get(); j && j->isActiveAndEnabled()) v = j->Direction();
    if (glm::dot(v, v) < 1e-6f) return Vec3(0.f);

    // Relative to the camera's heading.
    Vec3 forward(0, 0, 1), right(1, 0, 0);
    if (Camera* cam = Camera::main()) {
        const Vec3 f = Flat(cam->transform()->forward());
        if (glm::length(f) > 1e-3f) {
            forward = glm::normalize(f);
            right = Vec3(forward.z, 0.f, -forward.x);
        }
    }
    Vec3 dir = right * v.x + forward * v.y;
    if (glm::length(dir) > 1.f) dir = glm::normalize(dir);
    return dir;
}

bool DemoCharacterController::ReadJump() {
    bool pressedNow = false;
    if (ui::Selectable* b = jumpButton.Get()) pressedNow = b->IsPressed();
    const bool buttonDown = pressedNow && !jumpWasPressed_;
    jumpWasPressed_ = pressedNow;
    return Input::GetKeyDown(KeyCode::Space) || buttonDown;
}

void DemoCharacterController::Walk(float dt) {
    const bool held = holdTime_ > 0.f;
    moveDir_ = held ? Vec3(0.f) : ReadMoveInput();
    velocity_.x = moveDir_.x * moveSpeed;
    velocity_.z = moveDir_.z * moveSpeed;
    const bool jump = ReadJump();
    if (grounded_ && jump && !held) {
        velocity_.y = std::sqrt(2.f * gravity * jumpHeight);
        grounded_ = false;
    }
    velocity_.y -= gravity * dt;

    const bool wasGrounded = grounded_;
    const float fallSpeed = std::max(0.f, -velocity_.y);
    const CollisionFlags flags = controller_->Move(velocity_ * dt);
    grounded_ = controller_->isGrounded();
    if (HasFlags(flags, CollisionFlags::Above) && velocity_.y > 0.f) velocity_.y = 0.f;

    if (grounded_) {
        if (!wasGrounded && fallSpeed > kSoftLandingSpeed) {
            const bool hard = fallSpeed > hardLandingSpeed;
            if (Animator* a = animator_.Get()) {
                a->SetInteger(kLandingType, hard ? 1 : 0);
                a->SetTrigger(kLanding);
            }
            landingClock_ = hard ? hardLandingTime : kLandingClipTime;
            if (hard) holdTime_ = hardLandingTime;
        }
        velocity_.y = -kGroundedPush;
        airTime_ = 0.f;
    } else {
        airTime_ += dt;
    }
    RideWhatIsBelow();
}

Transform* DemoCharacterController::HomeParent() const {
    GameObject* home = homeParent_.Get();
    return home ? home->transform() : nullptr;
}

void DemoCharacterController::RideWhatIsBelow() {
    Transform* ride = HomeParent();
    RaycastHit hit;
    if (grounded_ &&
        Physics::SphereCast(transform()->position() + Vec3(0, 0.5f, 0), 0.3f, Vec3(0, -1, 0), 0.5f,
                            groundMask, hit) &&
        hit.collider)
        if (auto* mover = hit.collider->gameObject()->GetComponentInParent<DemoPlatformMover>())
            ride = mover->transform();
    if (transform()->parent() != ride) transform()->SetParent(ride, true);
}

void DemoCharacterController::TurnModel(float dt) {
    GameObject* g = graphic.Get();
    if (!g) return;
    if (glm::length(moveDir_) > 0.1f) facing_ = LookRotation(moveDir_);
    g->transform()->SetRotation(Nlerp(g->transform()->rotation(), facing_, turnRate * dt));
}

void DemoCharacterController::ChangeState(int state) {
    Animator* a = animator_.Get();
    if (!a || state == animState_) return;
    animState_ = state;
    a->SetInteger(kState, state);
    a->SetTrigger(kChangeState);
}

void DemoCharacterController::Animate(float dt) {
    Animator* a = animator_.Get();
    if (!a) return;
    // The run cycle eases in (about 5 per second) rather than starting at full speed.
    const float wanted = glm::length(moveDir_) > 0.1f ? 1.f : moveSpeedParam_;
    moveSpeedParam_ += (wanted - moveSpeedParam_) * Clamp01(5.f * dt);
    a->SetFloat(kMoveSpeed, std::max(moveSpeedParam_, 0.2f));
    if (isClimbing()) return;

    int state = kIdle;
    if (!grounded_ && airTime_ > kAirborneDelay)
        state = velocity_.y < -hardLandingSpeed * 0.8f ? kHardFalling : kFalling;
    else if (glm::length(moveDir_) > 0.1f)
        state = kMove;
    if (landingClock_ > 0.f) {
        // The landing clip is playing: it hands over to "State" when it ends.
        landingClock_ -= dt;
        animState_ = state;
        a->SetInteger(kState, state);
        return;
    }
    ChangeState(state);
}

void DemoCharacterController::SetHands(float weight) {
    BipedIK* ik = ik_.Get();
    if (!ik) return;
    for (IKEffector* e : {&ik->leftHand, &ik->rightHand}) {
        e->positionWeight = weight;
        e->rotationWeight = weight;
    }
}

bool DemoCharacterController::TryStartClimb() {
    GameObject* g = graphic.Get();
    if (!canClimb || !g) return false;
    const Vec3 fwd = glm::normalize(Flat(facing_ * Vec3(0, 0, 1)) + Vec3(0, 1e-6f, 0));
    // Walking into a ledge, or reaching it in the air (not when falling too fast).
    if (grounded_ && glm::dot(moveDir_, fwd) < 0.5f) return false;
    if (velocity_.y < -hardLandingSpeed) return false;

    // 1. Two downward probes in front of the body, one per hand.
    const Vec3 pos = transform()->position();
    const Vec3 start = pos + fwd * climbProbeForward + Vec3(0, climbProbeHeight, 0);
    const Vec3 side = glm::normalize(glm::cross(fwd, Vec3(0, 1, 0)));
    RaycastHit hits[2];
    for (int i = 0; i < 2; ++i) {
        const Vec3 from = start + side * (i == 0 ? climbHandSpacing : -climbHandSpacing);
        if (!Physics::SphereCast(from, climbProbeRadius, Vec3(0, -1, 0), climbProbeDistance, climbMask,
                                 hits[i]))
            return false;
        // A probe that starts inside something has found a wall, not a top.
        if (hits[i].distance <= 1e-3f) return false;
        if (AngleBetween(hits[i].normal, Vec3(0, 1, 0)) >= climbMaxSlope) return false;
        if (hits[i].point.y - pos.y < climbMinHeight) return false;
    }
    const Vec3 point = (hits[0].point + hits[1].point) * 0.5f;

    // 2. Room to stand on top.
    if (Physics::Raycast(point + Vec3(0, 0.05f, 0), Vec3(0, 1, 0), 2.1f, climbMask)) return false;

    // 3. Hang below the edge with the hands on it, and play the climb.
    climbPoint_ = point;
    climbFrom_ = pos;
    Vec3 toBody = Flat(pos - point);
    const float d = glm::length(toBody);
    climbStart_ = d <= kClimbStep ? pos : point + toBody / d * kClimbStep;
    // Hang below the edge, but never sink below where the feet are (low ledges).
    climbStart_.y = std::max(point.y - climbBeginOffset, pos.y);
    // The wrists sit a hand's thickness above the top, so the flat hands rest on it.
    handLeft_ = hits[0].point + Vec3(0, kHandThickness, 0);
    handRight_ = hits[1].point + Vec3(0, kHandThickness, 0);
    if (BipedIK* ik = ik_.Get()) {
        ik->leftHand.position = handLeft_;
        ik->rightHand.position = handRight_;
        ik->leftHand.rotation = facing_ * EulerToQuat({-90, -15, 0});
        ik->rightHand.rotation = facing_ * EulerToQuat({-90, 15, 0});
    }
    handTarget_ = 1.f;
    climb_ = ClimbPhase::Snapping;
    climbClock_ = 0.f;
    velocity_ = Vec3(0.f);
    moveDir_ = Vec3(0.f);
    controller_->SetEnabled(false);
    if (transform()->parent() != HomeParent()) transform()->SetParent(HomeParent(), true);
    if (Animator* a = animator_.Get()) a->SetTrigger(kClimb);
    animState_ = -1;  // the state is re-sent when the climb ends
    return true;
}

void DemoCharacterController::OnAnimationEvent(std::string_view name) {
    if (name != "climb") return;
    if (climb_ == ClimbPhase::Snapping || climb_ == ClimbPhase::Hanging) {
        climb_ = ClimbPhase::Pulling;
        climbClock_ = 0.f;
    }
}

void DemoCharacterController::UpdateClimb(float dt) {
    climbClock_ += dt;
    switch (climb_) {
        case ClimbPhase::None:
            return;
        case ClimbPhase::Snapping: {
            transform()->SetPosition(climbFrom_ +
                                     (climbStart_ - climbFrom_) * SmoothStep(climbClock_ / kSnapTime));
            if (climbClock_ >= kSnapTime) climb_ = ClimbPhase::Hanging;
            return;
        }
        case ClimbPhase::Hanging:
            // Without the animation's event (no animator, other content) the pull starts anyway.
            if (climbClock_ >= kEventTimeout) {
                climb_ = ClimbPhase::Pulling;
                climbClock_ = 0.f;
            }
            return;
        case ClimbPhase::Pulling: {
            // Up first, then over the edge: a quadratic curve through a point above the start.
            const float s = SmoothStep(climbClock_ / std::max(climbTime, 1e-3f));
            const Vec3 over(climbStart_.x, climbPoint_.y + 0.15f, climbStart_.z);
            const Vec3 p = (1 - s) * (1 - s) * climbStart_ + 2 * (1 - s) * s * over + s * s * climbPoint_;
            transform()->SetPosition(p);
            if (climbClock_ >= climbTime * kHandsRelease) handTarget_ = 0.f;
            if (climbClock_ >= climbTime) {
                climb_ = ClimbPhase::None;
                controller_->SetEnabled(true);
                grounded_ = true;
                airTime_ = 0.f;
                ChangeState(kIdle);
            }
            return;
        }
    }
}

void DemoCharacterController::Update() {
    const float dt = Time::deltaTime();
    if (!controller_ || dt <= 0.f) return;
    if (transform()->position().y < resetBelowY && !isClimbing()) {
        transform()->SetParent(HomeParent(), true);
        transform()->SetPosition(home_);
        velocity_ = Vec3(0.f);
        airTime_ = 0.f;
    }
    if (isClimbing()) {
        UpdateClimb(dt);
    } else {
        holdTime_ = std::max(0.f, holdTime_ - dt);
        Walk(dt);
        TryStartClimb();
        TurnModel(dt);
    }
    Animate(dt);
    handWeight_ += (handTarget_ - handWeight_) * Clamp01(10.f * dt);
    SetHands(handWeight_);
    // Feet follow the ground only while standing or walking on it.
    if (FeetGrounder* feet = feet_.Get()) {
        const float wanted = grounded_ && !isClimbing() && landingClock_ <= 0.f ? 1.f : 0.f;
        feet->weight += (wanted - feet->weight) * Clamp01(10.f * dt);
    }
}

}  // namespace demo
