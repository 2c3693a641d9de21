/*
 * Runs the character's movement, jumps, climbs, flight and death from one velocity, charVelocity,
 * plus a decaying envForce. The joystick event sets the horizontal part; Update then applies
 * gravity and moves the controller, looks for a ledge, probes the ground, reads the jump button
 * and blends flight, in that order. A climb takes over the body: the controller is disabled,
 * tweens move the transform, and Update skips the normal movement until EndClimb. Death clears
 * isAlive, which blocks input, jumps and climbs until Revive.
 */
#include "game/character/PlayerW.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/FeetGrounder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/DelayedCall.h"
#include "engine/tween/TransformTweens.h"
#include "game/character/AnimationState.h"
#include "game/character/CameraControllerW.h"
#include "game/character/CharacterAnimatorW.h"
#include "game/character/CharacterGraphicW.h"
#include "game/character/CharacterModelW.h"
#include "game/character/CharacterSoundConfigW.h"
#include "game/character/ControlPositionJoyStick.h"
#include "game/character/IGroundObject.h"
#include "game/character/InputManagerW.h"
#include "game/character/PlayerIKC2.h"
#include "game/character/PlayerMoveConfigsW.h"
#include "game/character/VirtualCameraControllerW.h"
#include "game/screens/PlayGUIParkour.h"
#include "game/screens/RipGUI.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/StageData.h"
#include "services/analytics/FirebaseLogger.h"
#include "toolkit/Audio/AudioManager.h"
#include "toolkit/Audio/Vibrator.h"
#include "toolkit/GUI/GUIController.h"

using engine::Vec3;

namespace {
// Movement input of squared length up to this counts as none.
constexpr float kInputDeadZoneSq = 0.01f;
// Vertical velocity that keeps a walking character pressed onto slopes and steps, units/s.
constexpr float kGroundStickVelocity = -1.f;
// Below this height above the probe hit the character counts as standing on it, units.
constexpr float kStandingHeight = 0.3f;
// Seconds the body takes to snap below the ledge when a climb starts.
constexpr float kClimbSnapTime = 0.1f;
// Share of the pull-up after which the hands let go of the ledge.
constexpr float kHandsReleaseShare = 0.7f;
// Longest wait for the climb clip's "climb" event, seconds of game time. The clip raises it
// well within half a second; past this the pull-up starts anyway (the climb must always end).
constexpr double kClimbEventTimeout = 1.5;
// Extra time a pull-up may overrun its TimeDo before the climb is ended where the body is.
constexpr double kPullUpOverrun = 1.0;
// Hand rotations on the ledge, relative to the model (degrees).
const Vec3 kLeftHandEuler{90.f, -15.f, 0.f};
const Vec3 kRightHandEuler{90.f, 15.f, 0.f};

// Fallback settings for a character whose record is missing (logged once in Awake).
const PlayerMoveConfigsW& DefaultConfigs() {
    static const PlayerMoveConfigsW configs;
    return configs;
}

// Drops the vertical part, so that distances and pushes are measured in the horizontal plane.
Vec3 Flat(Vec3 v) {
    return {v.x, 0.f, v.z};
}
}  // namespace

// -- Start-up --------------------------------------------------------------------------------

void PlayerW::Awake() {
    controller = GetComponent<engine::CharacterController>();
    camFollow.Reset(GetComponentInChildren<CameraControllerW>(true));
    homeParent.Reset(transform()->parent() ? transform()->parent()->gameObject() : nullptr);
    if (!controller) engine::Log::Error("PlayerW on '{}': needs a CharacterController", gameObject()->name());
    if (!moveConfigs)
        engine::Log::Error("PlayerW on '{}': moveConfigs is not set; using the code's defaults",
                           gameObject()->name());
    // Ends with the character (a destroyed character must not be called by the joystick).
    listeners() += ControlPositionJoyStick::OnChangeMoveInput.Subscribe(
        [this](engine::Vec2 input) { OnChangeMovementInput(input); });
    isGrounded = true;
    isAlive = true;
}

void PlayerW::Start() {
    // Shows the shield as it stands: one granted before the first frame (a revive or booster
    // during start-up) stays on.
    ToggleShield(isInvincible);
}

// The climb and hands tweens call back into this object, so they must not outlive it; killing the
// third keeps a death screen from opening for a character that is gone.
void PlayerW::OnDestroy() {
    climbTween.Kill();
    handsTween.Kill();
    deathScreenTween.Kill();
}

// -- Helpers ---------------------------------------------------------------------------------

CharacterAnimatorW* PlayerW::Animator() const {
    CharacterGraphicW* g = graphic.Get();
    CharacterModelW* model = g ? g->CurrentModel() : nullptr;
    return model ? model->Animator() : nullptr;
}

// False without an animator, so a missing model does not block input or jumps.
bool PlayerW::IsLanding() const {
    CharacterAnimatorW* a = Animator();
    return a && a->IsLanding();
}

engine::Transform* PlayerW::HomeParent() const {
    // The gameplay manager holds the character; without one (tests, tools) the parent it was
    // created under serves.
    if (GameplayManagerW* gameplay = GameplayManagerW::Ins()) return gameplay->transform();
    engine::GameObject* home = homeParent.Get();
    return home ? home->transform() : nullptr;
}

engine::Transform* PlayerW::CameraTransform() const {
    // The assigned camera comes first, then the main one. With neither, OnChangeMovementInput
    // keeps yaw 0 and input follows the world axes.
    if (engine::GameObject* cam = _mcamera.Get()) return cam->transform();
    engine::Camera* main = engine::Camera::main();
    return main ? main->transform() : nullptr;
}

void PlayerW::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) const {
    if (!clip) return;
    if (auto* audio = OrvikExtension::Audio::AudioManager::Ins()) audio->PlaySFX(clip);
}

bool PlayerW::IsFlying() const {
    CharacterGraphicW* g = graphic.Get();
    return g && g->IsFlyingVehicle();
}

bool PlayerW::HasJumpBuffer() const {
    const PlayerMoveConfigsW& cfg = moveConfigs ? *moveConfigs : DefaultConfigs();
    // GroundCheck renews lastTimeInGround on each frame that finds ground. With the default 0.5 s,
    // a character last grounded at 10.0 s has the buffer until just before 10.5 s.
    return engine::Time::time() < lastTimeInGround + cfg.JumpBufferTime;
}

float PlayerW::targetMoveSpeed() const {
    const PlayerMoveConfigsW& cfg = moveConfigs ? *moveConfigs : DefaultConfigs();
    CharacterGraphicW* g = graphic.Get();
    return cfg.BaseMoveSpeed + (g && g->HasVehicle() ? cfg.VehicleBoostSpeed : 0.f);
}

bool PlayerW::ActiveVehicle() const {
    return !isClimbing && !IsLanding();
}

// -- Per frame -------------------------------------------------------------------------------

void PlayerW::Update() {
    CharacterGraphicW* g = graphic.Get();
    // Without a graphic nothing below runs, not even gravity.
    if (!g) return;
    if (engine::GameObject* dust = groundParticle.Get()) {
        const bool show = isGrounded && isMoving;
        if (dust->activeSelf() != show) dust->SetActive(show);
    }
    OnUpdateHeight.Invoke(transform()->position().y);
    if (CharacterModelW* model = g->CurrentModel()) model->ActiveVehicle(ActiveVehicle());
    // Sits above the early returns, so old pushes fade during a climb or while the character is
    // not activated.
    UpdateEnvForce();

    // The tweens own the position during a climb, so gravity, ground probe and jump are skipped;
    // the watchdog ends a climb that stalls.
    if (isClimbing) {
        UpdateClimbWatchdog();
        UpdateFeetGrounding();
        return;
    }
    if (!isActivated) return;
    UpdateCharacter();
    // Tested after the move, so a dead character still falls but no longer climbs, turns, jumps or
    // probes the ground.
    if (!isAlive) return;
    CheckClimb();
    // CheckClimb may just have started a climb; the ground check and jump below would then
    // overwrite the state it set up.
    if (isClimbing) {
        UpdateFeetGrounding();
        return;
    }
    g->UpdateRotation();
    GroundCheck();
    // Read after GroundCheck, so a landing in this same frame has already reset jumpCount and the
    // press can start a new jump.
    if (InputManagerW* input = InputManagerW::Ins(); input && input->IsPressedJump) NormalJump();
    UpdateFlyVelocity();
    UpdateFeetGrounding();
}

void PlayerW::UpdateFeetGrounding() {
    // In the air, while climbing and while hovering the legs play as animated.
    CharacterGraphicW* g = graphic.Get();
    if (engine::FeetGrounder* feet = g ? g->GrounderIk() : nullptr)
        feet->onGround = isGrounded && !isJumping && !isClimbing && !IsFlying();
}

void PlayerW::OnChangeMovementInput(engine::Vec2 input) {
    CharacterGraphicW* g = graphic.Get();
    // Returning here leaves charVelocity as it was. For a hard landing EnterGround has already
    // zeroed the horizontal part, so the character stays put while the clip plays.
    if (!g || IsLanding() || !isActivated || !isAlive) return;
    g->SetSpeed(1.f);

    // Relative to the camera's yaw only; not normalised, so half a deflection is half speed.
    float yaw = 0.f;
    if (engine::Transform* cam = CameraTransform()) yaw = cam->eulerAngles().y;
    Vec3 direction = engine::EulerToQuat(Vec3(0.f, yaw, 0.f)) * Vec3(input.x, 0.f, input.y);
    direction.y = 0.f;
    const float speed = targetMoveSpeed();
    // Written before the dead-zone test, so zero input stops the character at once. Input (0, 0.5)
    // at yaw 0 and the default speed 5 gives z = 2.5.
    charVelocity.x = direction.x * speed;
    charVelocity.z = direction.z * speed;

    // The limit is a squared length, so a deflection must exceed 0.1 to count as moving.
    isMoving = glm::dot(input, input) > kInputDeadZoneSq;
    if (!isMoving) {
        ChangeGroundAnimation(false);
        return;
    }
    OnMove.Invoke();
    CheckFootStep();
    if (glm::dot(direction, direction) > 1e-10f) g->SetTargetRotation(engine::LookRotation(direction));
    ChangeGroundAnimation(true);
}

void PlayerW::ChangeGroundAnimation(bool moving) {
    // Input arrives every frame, so without these tests Idle or Move would cut into a jump, climb
    // or landing clip. Flight counts as ground here.
    if (isJumping || isClimbing || !(isGrounded || IsFlying())) return;
    CharacterAnimatorW* a = Animator();
    if (!a || a->IsLanding()) return;
    a->ChangeState(moving ? AnimationState::Move : AnimationState::Idle);
}

void PlayerW::UpdateCharacter() {
    if (!controller || !controller->enabled()) return;
    const PlayerMoveConfigsW& cfg = moveConfigs ? *moveConfigs : DefaultConfigs();
    const float dt = engine::Time::deltaTime();
    if (!IsFlying()) {
        // The velocity changes before the move uses it. With the default Gravity 20, a 0.02 s
        // frame takes off 0.4, and a fall from rest reaches the default limit of -30 after 1.5 s.
        // Flight skips this because UpdateFlyVelocity sets the vertical speed.
        charVelocity.y -= cfg.Gravity * dt;
        charVelocity.y = std::max(charVelocity.y, cfg.MinFallVelocity);
    }
    controller->Move((charVelocity + envForce) * dt);
}

void PlayerW::GroundCheck() {
    // Flight counts as grounded without a probe, so leaving it starts with no jumps used and no
    // fall recorded.
    if (IsFlying()) {
        isJumping = false;
        minVelY = 0.f;
        isGrounded = true;
        jumpCount = 0;
        return;
    }
    const PlayerMoveConfigsW& cfg = moveConfigs ? *moveConfigs : DefaultConfigs();
    const Vec3 position = transform()->position();
    // The raise keeps the sphere clear of the floor at its start. With the defaults its centre is
    // 0.4 above the feet and its lowest point 0.1 above them; the 0.5 sweep takes that point to
    // 0.4 below the feet.
    const Vec3 start = position + Vec3(0.f, cfg.GroundCheckRadius + cfg.GroundCheckOffset, 0.f);
    engine::RaycastHit hit;
    const bool found = engine::Physics::SphereCast(start, cfg.GroundCheckRadius, Vec3(0.f, -1.f, 0.f),
                                                   cfg.GroundCheckDistance, cfg.GroundLayer, hit) &&
                       hit.collider;
    // The environment force counts too, so a character being lifted by a force volume is not
    // grounded.
    const float vy = charVelocity.y + envForce.y;

    // Downward motion is required, because just after a jump the probe still reaches the floor and
    // would reset the jump at once.
    if (found && vy < 0.f) {
        // Edge push: a character whose feet rest on a ledge's edge slides off it.
        const Vec3 centre = position + (controller ? controller->center() : Vec3(0.f));
        const Vec3 fromHit = Flat(centre - hit.point);
        if (glm::length(fromHit) > cfg.NoSlipDistance) {
            // Grows with the horizontal offset: feet 0.25 from the hit, with the default factor 4,
            // gain 1 unit/s of envForce per second, while UpdateEnvForce decays it.
            const Vec3 push = Flat(position - hit.point) * engine::Time::deltaTime() * cfg.EdgeFallFactor;
            envForce.x += push.x;
            envForce.z += push.z;
        }
        if (auto* ground = hit.collider->gameObject()->GetComponent<IGroundObject>()) {
            ground->OnPlayerLanded(this);
            // The callback above can change this character's state. Returning here keeps the stick
            // velocity and the jump reset below from overwriting it.
            if (ground->IsSkipPlayerLanded(this)) return;
        }
        // A small downward speed replaces the one gravity has built up and keeps vy negative,
        // which the next probe needs to count as ground. Above kStandingHeight the probe already
        // reaches the floor but the body must go on falling at its own speed.
        if (!isJumping && position.y - hit.point.y < kStandingHeight) charVelocity.y = kGroundStickVelocity;
        lastTimeInGround = engine::Time::time();
        // isGrounded is still false only on the first frame of contact. EnterGround judges the
        // landing by minVelY, so it must run before minVelY is reset below.
        if (!isGrounded && !IsFlying()) EnterGround();
        jumpCount = 0;
        isJumping = false;
        minVelY = charVelocity.y + envForce.y;
        isGrounded = true;
        return;
    }

    // Also reached while rising with floor still under the probe, which is how a jump clears
    // isGrounded. minVelY keeps the fastest downward speed of this time in the air, for
    // EnterGround and CheckClimb to compare with their limits.
    minVelY = std::min(minVelY, vy);
    if (!IsLanding() && !isClimbing)
        if (CharacterAnimatorW* a = Animator()) a->Fall(FallingType::Hard);
    isGrounded = false;
}

void PlayerW::EnterGround() {
    if (IsFlying()) return;
    const PlayerMoveConfigsW& cfg = moveConfigs ? *moveConfigs : DefaultConfigs();
    // A landing drops the horizontal speed; the next accepted joystick event sets it again.
    charVelocity.x = 0.f;
    charVelocity.z = 0.f;
    // Both values are negative: with the default -18, a fall that reached -20 is hard and one that
    // reached -17 is not. From rest under the default gravity that limit takes 0.9 s of falling.
    if (minVelY <= cfg.HardLandingVelocity) {
        if (soundConfigs) PlaySound(CharacterSoundConfigW::PickRandom(soundConfigs->hardLandingSounds));
        if (CharacterAnimatorW* a = Animator()) a->Landing(LandingType::Hard);
        OnDead.Invoke();
    }
}

void PlayerW::NormalJump() {
    if (IsFlying()) return;
    // jumpCount goes back to 0 on ground contact, in flight and when a climb starts, so the limit
    // covers the presses between two such moments. Walking off an edge does not use up a jump.
    if (jumpCount >= maxJumpCount() || isClimbing || IsLanding()) return;
    const PlayerMoveConfigsW& cfg = moveConfigs ? *moveConfigs : DefaultConfigs();
    jumpCount += 1;
    charVelocity.y = highJumpOn ? cfg.HighJumpForce : cfg.NormalJumpForce;
    isJumping = true;
    // A second move in the same frame, so the body rises at once. It also applies gravity: with
    // the default force 8 and a 0.02 s frame the first step goes up at 7.6.
    UpdateCharacter();
}

// Launches the character without reading or raising jumpCount, so it works when the jumps are
// spent and does not use one up. Flight, landing and climbing are not tested here, unlike in
// NormalJump.
void PlayerW::Jump(float force) {
    isJumping = true;
    charVelocity.y = force;
    UpdateCharacter();
}

void PlayerW::SupperJump(float force) {
    if (soundConfigs) PlaySound(soundConfigs->SupperJump);
    Jump(force);
}

void PlayerW::CheckFootStep() {
    CharacterGraphicW* g = graphic.Get();
    // Riding, being in the air and climbing make no step sounds; otherwise walkCaller decides when
    // the next one is due.
    if ((g && g->HasVehicle()) || !(isGrounded || IsFlying()) || isClimbing) {
        walkCaller.ResetNextTime();
        return;
    }
    if (walkCaller.Call() && soundConfigs)
        PlaySound(CharacterSoundConfigW::PickRandom(soundConfigs->footStepRunSounds));
}

// -- Environment force and flight ------------------------------------------------------------

void PlayerW::UpdateEnvForce() {
    const PlayerMoveConfigsW& cfg = moveConfigs ? *moveConfigs : DefaultConfigs();
    // At the default rate 3 a 0.02 s frame removes 6 % of the force. The clamp stops a long frame
    // from removing more than all of it, which would reverse the push.
    const float f = engine::Clamp01(engine::Time::deltaTime() * cfg.EnvReduceSpeed);
    envForce += (Vec3(0.f) - envForce) * f;
}

void PlayerW::UpdateFlyVelocity() {
    const PlayerMoveConfigsW& cfg = moveConfigs ? *moveConfigs : DefaultConfigs();
    const float f = engine::Clamp01(cfg.FlyVelocityUpdateSpeed * engine::Time::deltaTime());
    // Also eased outside flight, where the target is 0, so leftover speed fades before the next
    // flight. The target chosen below takes effect from the next frame.
    flyVelocity += (targetFlyVelocity - flyVelocity) * f;
    if (!IsFlying()) {
        targetFlyVelocity = 0.f;
        return;
    }
    InputManagerW* input = InputManagerW::Ins();
    // Up wins when both are held.
    if (input && input->IsPressingUp)
        targetFlyVelocity = cfg.FlyVelocity;
    else if (input && input->IsPressingDown)
        targetFlyVelocity = -cfg.FlyVelocity;
    else
        targetFlyVelocity = 0.f;
    // UpdateCharacter adds no gravity in flight, so this value and envForce make up the vertical
    // speed of the next move.
    charVelocity.y = flyVelocity;
}

// -- Death, revive, placement, shield --------------------------------------------------------

void PlayerW::Die(bool canRevive) {
    // The isAlive test makes several deadly contacts count as one death, with one log entry, one
    // sound and one screen.
    if (isInvincible || !isAlive) return;
    LogDeath(canRevive);
    if (soundConfigs) PlaySound(soundConfigs->deadSound);
    OrvikExtension::Vibrator::SoftVibrate();
    charVelocity = Vec3(0.f);
    envForce = Vec3(0.f);
    if (CharacterAnimatorW* a = Animator()) a->SwitchState(AnimationState::Dead);
    isAlive = false;
    OpenDeathScreen(canRevive);
}

void PlayerW::Revive() {
    // A revive inside the death screen's delay (a replay or a stage change) means no screen.
    deathScreenTween.Kill();
    OpenPlayScreen();
    isAlive = true;
    // Takes the character back from whatever object it may have been parented to in the meantime.
    if (engine::Transform* home = HomeParent(); home && transform()->parent() != home)
        transform()->SetParent(home, true);
    OnRevive.Invoke();
    // UpdateCharacter keeps adding gravity to a dead character, so without this the revived one
    // would start with the speed of that fall.
    charVelocity.y = 0.f;
}

void PlayerW::SetPosition(engine::Transform* point, bool refocus) {
    if (!point) {
        engine::Log::Error("PlayerW.SetPosition: no point given");
        return;
    }
    if (refocus)
        if (CameraControllerW* cam = camFollow.Get()) cam->Refocus();
    SetPosition(point->position(), point->rotation());
    // The first placement (the stage the game starts on) may be far from where the view
    // starts: the camera cuts there instead of sweeping across the world for seconds.
    if (refocus && !hasPlacedView) {
        hasPlacedView = true;
        if (VirtualCameraControllerW* cameras = VirtualCameraControllerW::Ins()) cameras->CutToCurrent();
    }
}

void PlayerW::SetPosition(Vec3 position, engine::Quat rotation) {
    // A placement ends a running climb where it is (its movement must not drag the body back).
    if (isClimbing) AbortClimb();
    StopMove();
    // Forgets the fall so far; otherwise a character placed out of a long drop would land hard at
    // its new position.
    minVelY = 0.f;
    // The controller is off while the transform is written directly, so it does not work against
    // the jump, and on again once position and rotation are final.
    if (controller) controller->SetEnabled(false);
    transform()->SetPositionAndRotation(position, rotation);
    // Keeps only the yaw, so a tilted point does not leave the body leaning. The graphic's target
    // is set to the result, or the model would turn back to its old heading.
    const Vec3 euler = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles(Vec3(0.f, euler.y, 0.f));
    if (CharacterGraphicW* g = graphic.Get()) g->SetTargetRotation(transform()->rotation());
    if (controller) controller->SetEnabled(true);
}

void PlayerW::ToggleShield(bool active) {
    isInvincible = active;
    if (engine::GameObject* s = shield.Get()) s->SetActive(active);
}

// -- Climbing --------------------------------------------------------------------------------

Vec3 PlayerW::GetStartCheckClimPos() const {
    const ClimbConfig& climb = (moveConfigs ? *moveConfigs : DefaultConfigs()).ClimbConfig;
    CharacterGraphicW* g = graphic.Get();
    // Input turns the graphic, so its heading is preferred for the probes. With the defaults they
    // start 2 units up and 0.3 ahead and sweep 1 down, which finds ledges roughly 0.9 to 1.9 units
    // above the character's position.
    const Vec3 forward = g ? g->transform()->forward() : transform()->forward();
    return transform()->position() + forward * climb.RaycastZ + Vec3(0.f, climb.RaycastHeight, 0.f);
}

bool PlayerW::ClimbRaycast(Vec3 position, engine::RaycastHit& outHit) const {
    const ClimbConfig& climb = (moveConfigs ? *moveConfigs : DefaultConfigs()).ClimbConfig;
    return engine::Physics::SphereCast(position, climb.RaycastRadius, Vec3(0.f, -1.f, 0.f),
                                       climb.RaycastDistance, climb.Layer, outHit) &&
           outHit.collider;
}

namespace {
// Angle between the surface normal and straight up: 0 for a level floor, 90 for a wall. The clamp
// keeps rounding from pushing acos outside its range, which would give NaN; a zero normal counts
// as level.
float SlopeDegrees(Vec3 normal) {
    const float lengths = glm::length(normal);
    if (lengths < 1e-15f) return 0.f;
    const float c = std::clamp(normal.y / lengths, -1.f, 1.f);
    return std::acos(c) * engine::kRad2Deg;
}
}  // namespace

void PlayerW::CheckClimb() {
    const PlayerMoveConfigsW& cfg = moveConfigs ? *moveConfigs : DefaultConfigs();
    const ClimbConfig& climb = cfg.ClimbConfig;
    // Once a fall has passed the limit, the lock holds until ground contact, flight or a new
    // placement resets minVelY.
    if (IsFlying() || minVelY <= cfg.DeadFallVelocity) return;

    CharacterGraphicW* g = graphic.Get();
    const engine::Transform* model = g ? g->transform() : transform();
    const Vec3 forward = model->forward();
    const Vec3 start = GetStartCheckClimPos();
    // Points to the character's left: forward (0, 0, 1) gives (-1, 0, 0). A vertical forward gives
    // no side at all, and both probes then use the same start.
    Vec3 side = glm::cross(forward, Vec3(0.f, 1.f, 0.f));
    side = glm::length(side) > 1e-5f ? glm::normalize(side) : Vec3(0.f);

    // Each hand must find a ledge flat enough: the right hand's probe is not cast once the left
    // one has failed (nearly every frame, on open ground).
    engine::RaycastHit left, right;
    if (!ClimbRaycast(start + side * climb.HandDistance, left) ||
        SlopeDegrees(left.normal) >= climb.AngleThreshold)
        return;
    if (!ClimbRaycast(start - side * climb.HandDistance, right) ||
        SlopeDegrees(right.normal) >= climb.AngleThreshold)
        return;

    const Vec3 point = (left.point + right.point) * 0.5f;
    const float bodyHeight = controller ? controller->height() : 2.f;
    // Head room test: a climbable surface within the body's height plus 0.1 above the ledge
    // refuses the climb, since the body could not stand there. Without a controller a height of 2
    // is assumed.
    if (engine::Physics::Raycast(point, Vec3(0.f, 1.f, 0.f), bodyHeight + 0.1f, climb.Layer)) return;

    climbingPoint = point;
    // The targets are set before the weight is raised, so the hands blend toward this ledge and
    // not the previous one.
    if (PlayerIKC2* hands = g ? g->IK() : nullptr) {
        const engine::Quat rot = model->rotation();
        hands->SetIK(IKType::LeftHand, left.point, rot * engine::EulerToQuat(kLeftHandEuler));
        hands->SetIK(IKType::RightHand, right.point, rot * engine::EulerToQuat(kRightHandEuler));
        hands->ToggleHandWeight(true);
    }
    Climb();
}

void PlayerW::Climb() {
    // Done before the tweens start, so a moving parent does not carry the body away from the ledge
    // point they aim at.
    if (engine::Transform* home = HomeParent(); home && transform()->parent() != home)
        transform()->SetParent(home, true);
    // Counting as grounded during the climb means that the first ground contact afterwards is not
    // handled as a landing by EnterGround.
    isGrounded = true;
    isClimbing = true;
    isJumping = false;
    minVelY = 0.f;
    // Disabled so that the tweens can carry the body past the ledge's collider; EndClimb enables
    // it again.
    if (controller) controller->SetEnabled(false);
    jumpCount = 0;
    StopMove();

    climbTween.Kill();
    climbTween = engine::tween::Move(transform(), GetStartClimbPoint(climbingPoint), kClimbSnapTime);
    if (soundConfigs) PlaySound(CharacterSoundConfigW::PickRandom(soundConfigs->climbSounds));

    // Set before the animator is asked, because without one OnFinishClimbStep1 runs right away and
    // returns unless this step is waiting.
    climbStep = ClimbStep::WaitingForEvent;
    climbStepStart = engine::Time::time();
    if (CharacterAnimatorW* a = Animator())
        a->Climb([this] { OnFinishClimbStep1(); });
    else
        OnFinishClimbStep1();  // no animator to wait for: pull up at once
}

Vec3 PlayerW::GetStartClimbPoint(Vec3 point) const {
    const ClimbConfig& climb = (moveConfigs ? *moveConfigs : DefaultConfigs()).ClimbConfig;
    const Vec3 position = transform()->position();
    Vec3 start = position;
    const Vec3 toCharacter = Flat(position - point);
    const float distance = glm::length(toCharacter);
    // A body too far away is pulled in along its own direction: from 1 unit off, with the default
    // step 0.4, it ends 0.4 from the ledge point. A closer one keeps its x and z.
    if (distance > climb.ClimbStep) {
        const Vec3 flat = Flat(point) + toCharacter / distance * climb.ClimbStep;
        start.x = flat.x;
        start.z = flat.z;
    }
    start.y = point.y - climb.BeginOffset;
    return start;
}

// Builds a path that rises first and moves forward late, which keeps the body off the wall until
// it is near the top. It goes straight up to 0.6 below the ledge, then ten points each close 10 %
// of the horizontal gap and 20 % of the vertical one. About 35 % of the horizontal gap and 0.06 of
// height are then left for the last point. With the start that makes the 13 reserved.
std::vector<Vec3> PlayerW::GetClimbPath(Vec3 point) const {
    std::vector<Vec3> path;
    path.reserve(13);
    const Vec3 p = transform()->position();
    path.push_back(p);
    Vec3 current(p.x, point.y - 0.6f, p.z);
    path.push_back(current);
    for (int i = 0; i < 10; ++i) {
        current.x += (point.x - current.x) * 0.1f;
        current.z += (point.z - current.z) * 0.1f;
        current.y += (point.y - current.y) * 0.2f;
        path.push_back(current);
    }
    path.push_back(point);
    return path;
}

void PlayerW::OnFinishClimbStep1() {
    // The animator relays its "climb" event for every climb it was asked for; only the climb
    // that is waiting starts its pull-up.
    if (!isClimbing || climbStep != ClimbStep::WaitingForEvent) return;
    const ClimbConfig& climb = (moveConfigs ? *moveConfigs : DefaultConfigs()).ClimbConfig;
    climbStep = ClimbStep::Pulling;
    climbStepStart = engine::Time::time();

    climbTween.Kill(true);  // the snap ends where it was going
    // Built only after the snap has been completed, because the path begins at the body's current
    // position.
    const std::vector<Vec3> path = GetClimbPath(climbingPoint);
    handsTween.Kill();
    // With the default TimeDo 0.6 the hands let go after 0.42 s, which leaves PlayerIKC2 time to
    // fade their weight before the body arrives.
    handsTween = engine::tween::DelayedCall(
                     climb.TimeDo * kHandsReleaseShare,
                     [this] {
                         CharacterGraphicW* g = graphic.Get();
                         if (PlayerIKC2* hands = g ? g->IK() : nullptr) hands->ToggleHandWeight(false);
                     },
                     true)
                     .SetTarget(gameObject());
    engine::tween::PathOptions options;
    options.resolution = 10;
    climbTween = engine::tween::Path(transform(), path, climb.TimeDo, options)
                     .SetEase(climb.DoEase)
                     .OnComplete([this] { EndClimb(); });
}

// Both the finished path and AbortClimb come through here, so the controller is enabled again
// whichever way the climb ends.
void PlayerW::EndClimb() {
    isClimbing = false;
    climbStep = ClimbStep::None;
    if (controller) controller->SetEnabled(true);
    if (CharacterAnimatorW* a = Animator()) a->SwitchState(AnimationState::Idle);
}

// The tweens are killed first, so the path can no longer move the body or call EndClimb. That also
// cancels the delayed release of the hands, which is why they are let go here.
void PlayerW::AbortClimb() {
    climbTween.Kill();
    handsTween.Kill();
    CharacterGraphicW* g = graphic.Get();
    if (PlayerIKC2* hands = g ? g->IK() : nullptr) hands->ToggleHandWeight(false);
    EndClimb();
}

// A climb blocks the normal part of Update, so a lost event or a stalled tween would freeze the
// character; each step therefore has its own time limit. climbStepStart restarts at the pull-up,
// which with the default TimeDo 0.6 may take 1.6 s.
void PlayerW::UpdateClimbWatchdog() {
    const double elapsed = engine::Time::time() - climbStepStart;
    if (climbStep == ClimbStep::WaitingForEvent && elapsed > kClimbEventTimeout) {
        engine::Log::Warning("PlayerW: the climb's \"climb\" event did not come; pulling up");
        OnFinishClimbStep1();
    } else if (climbStep == ClimbStep::Pulling) {
        const ClimbConfig& climb = (moveConfigs ? *moveConfigs : DefaultConfigs()).ClimbConfig;
        if (elapsed > climb.TimeDo + kPullUpOverrun) {
            engine::Log::Warning("PlayerW: the pull-up did not finish; ending the climb");
            AbortClimb();
        }
    }
}

// -- Death's outside effects -----------------------------------------------------------------

namespace {
// Real-time seconds between a death and its screen (also under slow motion).
constexpr float kDeathScreenDelay = 1.f;
}  // namespace

// Sends one event per death, for the last unlocked stage. A stage with ID 7 gives "7_Trap" when a
// revive is allowed and "7_Dead" when not. If the data manager, the list or the stage is missing,
// the id stays empty and the event is still sent.
void PlayerW::LogDeath(bool canRevive) const {
    API::LogEvent::FirebaseLogger* logger = API::LogEvent::FirebaseLogger::Ins();
    if (!logger) return;
    DataManagerW* data = DataManagerW::Ins();
    ListWorldDataW* worlds = data ? data->Worlds().get() : nullptr;
    const StageData* stage = worlds ? worlds->GetLastUnlockedStage() : nullptr;
    const std::string id = stage ? stage->ID : std::string();
    logger->LogEvent("player_die",
                     {{"Stage_id", id}, {"rip_type_", id + "_" + (canRevive ? "Trap" : "Dead")}});
}

void PlayerW::OpenDeathScreen(bool canRevive) {
    OrvikExtension::GUI::GUIController::Ins()->Close<PlayGUIParkour>();
    // Captures only the flag and not this, so the callback itself does not depend on the
    // character.
    const auto openDeathScreen = [canRevive] {
        if (RipGUI* rip = OrvikExtension::GUI::GUIController::Ins()->Open<RipGUI>()) rip->SetUp(canRevive);
    };
    // Replaces a delay that is still running, so at most one death screen is pending; Revive
    // cancels it through the same handle.
    deathScreenTween.Kill();
    deathScreenTween = engine::tween::DelayedCall(kDeathScreenDelay, openDeathScreen, true);
    deathScreenTween.SetTarget(gameObject());
}

void PlayerW::OpenPlayScreen() {
    OrvikExtension::GUI::GUIController::Ins()->Open<PlayGUIParkour>();
}
