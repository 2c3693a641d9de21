#pragma once
// The player's character. It turns the joystick direction into a velocity relative to the
// camera's yaw, applies gravity, moves its CharacterController, finds the ground with a sphere
// probe (telling course objects through IGroundObject), lands, jumps (single, double, high),
// climbs ledges by itself, dies when a course object says so, revives, flies on a flying
// vehicle and is pushed by environment forces. There is one in the scene; the gameplay manager
// is its home parent (moving zones re-parent it while they carry it; climbing, placement and
// revive put it back).
//
// Every frame (Update), in this order:
//   1  no graphic: nothing more
//   2  dust effect shown exactly while grounded and moving
//   3  OnUpdateHeight(world y)
//   4  the model shows its vehicle unless climbing or landing
//   5  the environment force fades (also while deactivated, climbing or dead)
//   6  climbing or not activated: stop here
//   7  movement step: gravity (unless flying), then the controller moves by velocity x dt
//   8  dead: stop here (a dead character keeps falling)
//   9  climb check          10  the model turns toward its target
//   11 ground check          12 jump on the jump input
//   13 flight velocity
// Movement input arrives through ControlPositionJoyStick::OnChangeMoveInput, once a frame.
//
// Units: world units (metres), seconds of scaled game time, degrees; up is +Y.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "toolkit/Timing/DelayCaller.h"

namespace engine {
class AudioClip;
class CharacterController;
class GameObject;
class ParticleSystem;
class Transform;
struct RaycastHit;
}  // namespace engine

class CameraControllerW;
class CharacterAnimatorW;
class CharacterGraphicW;
class CharacterSoundConfigW;
class PlayerMoveConfigsW;

class PlayerW : public engine::Component {
public:
    // -- Set on the character object -------------------------------------------------------
    /// Movement settings (a shared record).
    std::shared_ptr<PlayerMoveConfigsW> moveConfigs;
    /// Sounds (a shared record); none plays silently.
    std::shared_ptr<CharacterSoundConfigW> soundConfigs;
    /// Rate limiter of footstep sounds; timeDelay in seconds of game time.
    OrvikExtension::DelayCaller walkCaller{0.3f};
    /// Carried; never used.
    OrvikExtension::DelayCaller runCaller{0.25f};
    /// The camera whose yaw is the joystick's forward; empty: the main camera.
    engine::WeakRef<engine::GameObject> _mcamera;
    /// The visual child: model, animator, hands, vehicle.
    engine::WeakRef<CharacterGraphicW> graphic;
    /// Dust under the feet, shown only while grounded and moving.
    engine::WeakRef<engine::GameObject> groundParticle;
    /// Shield visual, shown while invincible.
    engine::WeakRef<engine::GameObject> shield;

    // -- Static events (one per process) ---------------------------------------------------
    /// Every frame while the character has its graphic: its world height (position y).
    static inline engine::Event<float> OnUpdateHeight;
    /// Every frame the movement input is above the dead zone and the character may move.
    static inline engine::Event<> OnMove;
    /// After a hard landing (not a death: deaths open the death screen).
    static inline engine::Event<> OnDead;
    /// On revive; traps, glass, ships and spring bombs reset themselves.
    static inline engine::Event<> OnRevive;

    // -- Switches --------------------------------------------------------------------------
    bool HighJumpOn() const { return highJumpOn; }
    void SetHighJumpOn(bool on) { highJumpOn = on; }
    bool DoubleJumpOn() const { return doubleJumpOn; }
    void SetDoubleJumpOn(bool on) { doubleJumpOn = on; }
    /// False: the character neither moves, nor checks the ground, nor jumps. Starts false.
    bool IsActivated() const { return isActivated; }
    void SetIsActivated(bool activated) { isActivated = activated; }

    // -- Read-only state -------------------------------------------------------------------
    bool IsAlive() const { return isAlive; }
    bool IsInvincible() const { return isInvincible; }
    bool IsClimbing() const { return isClimbing; }
    bool IsJumping() const { return isJumping; }
    /// Same as IsClimbing.
    bool IsInSpecialAction() const { return isClimbing; }
    /// The graphic has a vehicle and it flies.
    bool IsFlying() const;
    /// Grounded by the last ground check, or flying.
    bool IsGrounded() const { return isGrounded || IsFlying(); }
    /// Game time is below the last grounded time + JumpBufferTime (the jump rule does not use it).
    bool HasJumpBuffer() const;
    /// BaseMoveSpeed, plus VehicleBoostSpeed while a vehicle is mounted.
    float targetMoveSpeed() const;
    /// 2 with the double jump, else 1.
    int maxJumpCount() const { return doubleJumpOn ? 2 : 1; }
    /// Own velocity plus environment force, units per second.
    engine::Vec3 Velocity() const { return charVelocity + envForce; }
    engine::Vec3 CharVelocity() const { return charVelocity; }
    engine::Vec3 EnvForce() const { return envForce; }
    int JumpCount() const { return jumpCount; }
    /// Lowest vertical velocity since the last grounding (own + environment).
    float MinVelY() const { return minVelY; }
    /// The ledge point of the current (or last) climb.
    engine::Vec3 ClimbingPoint() const { return climbingPoint; }
    bool IsMoving() const { return isMoving; }
    CharacterGraphicW* Graphic() const { return graphic.Get(); }
    /// The follow-camera pivot among the children (found when created).
    CameraControllerW* CamFollow() const { return camFollow.Get(); }
    engine::CharacterController* Controller() const { return controller; }

    // -- Operations ------------------------------------------------------------------------
    /// Vertical velocity = force, then one movement step at once.
    void Jump(float force);
    /// Plays the SupperJump sound, then Jump(force) (springs).
    void SupperJump(float force);
    /// Kills the character unless shielded or already dead: "player_die" is logged, the play
    /// screen closes and the death screen opens one second (real time) later. canRevive: the
    /// death screen offers a revive (traps) or not (deadly streams).
    void Die(bool canRevive);
    /// Back to life where it is: play screen open, home parent, OnRevive, vertical velocity 0.
    void Revive();
    /// Places the character at the point's position and yaw; refocus: the camera first
    /// switches and resets behind it.
    void SetPosition(engine::Transform* point, bool refocus);
    /// Places the character: own velocity 0 (the environment force stays), only the yaw of
    /// `rotation` kept, the model facing the new heading.
    void SetPosition(engine::Vec3 position, engine::Quat rotation);
    /// Own velocity = 0.
    void StopMove() { charVelocity = engine::Vec3(0.f); }
    /// envForce += value (units per second).
    void AddEnvForce(engine::Vec3 value) { envForce += value; }
    /// Own vertical velocity = 0.
    void RemoveGravity() { charVelocity.y = 0.f; }
    /// Shield on: deaths are ignored and the shield visual shows.
    void ToggleShield(bool active);
    /// Not climbing and not landing: the model shows its vehicle.
    bool ActiveVehicle() const;

    void Awake() override;
    void Start() override;
    void Update();
    void OnDestroy() override;

private:
    // Per-frame steps.
    void OnChangeMovementInput(engine::Vec2 input);
    void ChangeGroundAnimation(bool moving);
    void UpdateCharacter();
    void GroundCheck();
    void EnterGround();
    void NormalJump();
    void CheckFootStep();
    void UpdateEnvForce();
    void UpdateFlyVelocity();

    // Climbing.
    void CheckClimb();
    engine::Vec3 GetStartCheckClimPos() const;
    bool ClimbRaycast(engine::Vec3 position, engine::RaycastHit& outHit) const;
    void Climb();
    engine::Vec3 GetStartClimbPoint(engine::Vec3 point) const;
    void OnFinishClimbStep1();
    std::vector<engine::Vec3> GetClimbPath(engine::Vec3 point) const;
    /// Ends a running climb where the body is (placement, or the watchdog's last resort).
    void AbortClimb();
    void EndClimb();
    /// The climb must always end: a missing "climb" event starts the pull-up anyway, an
    /// overrunning pull-up is ended.
    void UpdateClimbWatchdog();
    /// The feet reach for the ground only while the character stands on it.
    void UpdateFeetGrounding();

    // Death's outside effects.
    void LogDeath(bool canRevive) const;
    void OpenDeathScreen(bool canRevive);
    static void OpenPlayScreen();

    CharacterAnimatorW* Animator() const;
    bool IsLanding() const;
    engine::Transform* HomeParent() const;
    engine::Transform* CameraTransform() const;
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) const;

    bool highJumpOn = false;
    bool doubleJumpOn = false;
    bool isActivated = false;
    bool isAlive = true;
    bool isInvincible = false;
    bool isClimbing = false;
    bool isJumping = false;
    bool isMoving = false;
    bool isGrounded = true;
    int jumpCount = 0;
    float flyVelocity = 0.f;
    float targetFlyVelocity = 0.f;
    double lastTimeInGround = 0.0;
    float minVelY = 0.f;
    engine::Vec3 climbingPoint{0.f};
    engine::Vec3 charVelocity{0.f};
    engine::Vec3 envForce{0.f};
    engine::CharacterController* controller = nullptr;
    engine::WeakRef<CameraControllerW> camFollow;
    engine::WeakRef<engine::GameObject> homeParent;
    /// A placement with a refocus has happened (the camera cut to the first one).
    bool hasPlacedView = false;

    // The running climb: which step it is in, and since when (game time), for the watchdog.
    enum class ClimbStep { None, Snapping, WaitingForEvent, Pulling };
    ClimbStep climbStep = ClimbStep::None;
    double climbStepStart = 0.0;
    engine::tween::Tween climbTween;
    engine::tween::Tween handsTween;
    /// The death screen's delayed opening; a revive before it fires kills it.
    engine::tween::Tween deathScreenTween;
};
