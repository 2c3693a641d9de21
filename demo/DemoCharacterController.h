#pragma once
// Playground character (a demo of the engine, not the game's player): moves a CharacterController
// relative to the main camera's yaw from the keyboard's axes or an on-screen joystick, applies
// gravity, jumps (Space or a jump button), rides moving platforms by parenting itself to them,
// turns its model toward the movement, drives the model's animator (states Idle 0, Move 1,
// Falling 2, HardFalling 3 through "State" and "ChangeState", landings, "MoveSpeed"), and climbs
// ledges: two downward sweeps in front of it find a flat top within reach, the hands are put on
// the edge by the model's BipedIK, the "Climb" animation plays, and at its "climb" event the body
// is pulled up onto the ledge.
#include <string_view>

#include "engine/anim/IKEffector.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Animator;
class BipedIK;
class CharacterController;
class FeetGrounder;
namespace ui {
class Joystick;
class Selectable;
}  // namespace ui
}  // namespace engine

namespace demo {

using engine::CharacterController;
using engine::GameObject;
using engine::LayerMask;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
using engine::WeakRef;

class DemoCharacterController : public engine::Component {
public:
    // -- Movement ----------------------------------------------------------------------------
    /// Horizontal speed at full input, units per second.
    float moveSpeed = 5.f;
    /// Jump apex height, units.
    float jumpHeight = 1.4f;
    /// Downward acceleration, units per second squared (positive number).
    float gravity = 30.f;
    /// Rate the model turns toward the movement, per second.
    float turnRate = 12.f;
    /// Landing faster than this is a hard landing (input waits for it), units per second.
    float hardLandingSpeed = 16.f;
    /// Seconds a hard landing holds the character.
    float hardLandingTime = 0.8f;
    /// Layers walked on (and ridden: a DemoPlatformMover under the feet carries the character).
    LayerMask groundMask = engine::kAllLayers;

    /// The model: turned toward the movement; its Animator and BipedIK are driven.
    WeakRef<GameObject> graphic;
    /// On-screen stick, read when no movement key is held.
    WeakRef<engine::ui::Joystick> joystick;
    /// On-screen jump button (jumps on its press).
    WeakRef<engine::ui::Selectable> jumpButton;

    // -- Climbing ----------------------------------------------------------------------------
    bool canClimb = true;
    /// Layers that can be climbed (and block head room).
    LayerMask climbMask = engine::kAllLayers;
    /// Probe start above the feet and in front of the body, units.
    float climbProbeHeight = 2.2f;
    float climbProbeForward = 0.5f;
    /// Length of the downward probes and their sphere radius, units.
    float climbProbeDistance = 1.2f;
    float climbProbeRadius = 0.1f;
    /// Sideways offset of each hand's probe, units.
    float climbHandSpacing = 0.22f;
    /// Largest slope under a hand, degrees.
    float climbMaxSlope = 40.f;
    /// Lowest ledge top climbed, above the feet, units (lower ones are stepped or jumped onto).
    float climbMinHeight = 0.9f;
    /// How far below the ledge top the body hangs when the climb starts, units.
    float climbBeginOffset = 1.55f;
    /// Seconds of the pull-up onto the ledge.
    float climbTime = 0.6f;
    /// World height (units) below which the character is put back where it started: falling off
    /// the playground is never the end of it.
    float resetBelowY = -30.f;

    bool isGrounded() const { return grounded_; }
    bool isClimbing() const { return climb_ != ClimbPhase::None; }
    Vec3 velocity() const { return velocity_; }
    /// The movement input of this frame (camera-relative, world x/z, length <= 1).
    Vec3 moveDirection() const { return moveDir_; }

    void Start() override;
    void Update();
    void OnDestroy() override;

private:
    enum class ClimbPhase { None, Snapping, Hanging, Pulling };

    Vec3 ReadMoveInput() const;
    bool ReadJump();
    void Walk(float dt);
    void RideWhatIsBelow();
    void TurnModel(float dt);
    void Animate(float dt);
    void ChangeState(int state);
    bool TryStartClimb();
    void UpdateClimb(float dt);
    void OnAnimationEvent(std::string_view name);
    void SetHands(float weight);

    /// The parent it stands under when riding nothing (nullptr: none, or it was destroyed).
    Transform* HomeParent() const;

    WeakRef<CharacterController> controller_;
    WeakRef<engine::Animator> animator_;
    WeakRef<engine::BipedIK> ik_;
    WeakRef<engine::FeetGrounder> feet_;
    WeakRef<GameObject> homeParent_;
    engine::Connection eventConnection_;

    Vec3 home_{0.f};  // where Start found the character
    Vec3 velocity_{0.f};
    Vec3 moveDir_{0.f};
    Quat facing_{1.f, 0.f, 0.f, 0.f};
    bool grounded_ = false;
    bool jumpWasPressed_ = false;
    float airTime_ = 0.f;
    float holdTime_ = 0.f;
    float landingClock_ = 0.f;
    int animState_ = -1;
    float moveSpeedParam_ = 0.f;

    ClimbPhase climb_ = ClimbPhase::None;
    float climbClock_ = 0.f;
    Vec3 climbFrom_{0.f}, climbStart_{0.f}, climbPoint_{0.f};
    Vec3 handLeft_{0.f}, handRight_{0.f};
    float handWeight_ = 0.f, handTarget_ = 0.f;
};

}  // namespace demo
