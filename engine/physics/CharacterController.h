#pragma once
// The character's body: an upright capsule that Move(displacement) carries through the world with
// collide-and-slide (see CharacterSolver.h): it slides along walls and into corners, climbs steps
// up to stepOffset from the ground, does not walk up slopes steeper than slopeLimit, and never
// passes through a floor however fast it falls (every move is a continuous sweep).
//
// It is also a collider: triggers see it (with its object's tag, "Player" for the character),
// queries hit it, and other controllers collide with it. It collides with the layers its own
// layer collides with in the LayerCollisionMatrix, never with triggers and never with colliders on
// its own object or below it.
//
// The capsule stays upright whatever the object's rotation; `center` is in the object's space.
// Its radius scales with the larger of the object's x/z lossy scale, its height with y.
//
// While disabled (or its object inactive) it is out of the world: Move does nothing, and setting
// the transform's position teleports it with nothing pushing it back. It rides whatever it is
// parented to: the parent's motion is its motion, and Move starts from wherever that put it.
#include "engine/core/Event.h"
#include "engine/physics/CharacterSolver.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"

namespace engine {

class CharacterController;

/// A surface touched during a Move.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    /// World point of contact.
    Vec3 point{0.f};
    /// Unit surface normal, pointing toward the controller.
    Vec3 normal{0.f};
    /// The Move's displacement as direction and length.
    Vec3 moveDirection{0.f};
    float moveLength = 0.f;
};

class CharacterController final : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    /// Units before scaling; > 0. Default 0.5.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// Full height including the caps, units before scaling; > 0 (below twice the radius the
    /// capsule is a sphere). Default 2.
    float height() const { return height_; }
    void SetHeight(float height);
    /// Capsule centre in the object's space. Default (0, 0, 0).
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    /// Air kept between the capsule and what it touches, units; 0 up to the radius. Default 0.08.
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float skinWidth);
    /// Steepest walkable slope, degrees, 0..90. Default 45.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    /// Tallest step climbed from the ground, units; >= 0. Default 0.3.
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float stepOffset);

    /// Moves by `displacement` (world units) with collisions; returns what was touched. A
    /// non-finite or absurd (> 1e6) displacement is refused (logged); a disabled controller does
    /// not move. Touched surfaces are reported through OnControllerColliderHit after the move.
    CollisionFlags Move(Vec3 displacement);

    /// The last Move ended touching something below.
    bool isGrounded() const { return HasFlags(flags_, CollisionFlags::Below); }
    /// What the last Move achieved over the frame's (or physics step's) delta time, units/s.
    Vec3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return flags_; }

    /// Raised after each Move once per collider touched (its first contact), in contact order.
    /// Handlers may move, disable or destroy anything, the controller included.
    Event<const ControllerColliderHit&> OnControllerColliderHit;

    const char* kindName() const override { return "CharacterController"; }

protected:
    ShapeBuild BuildShape(Vec3 scale) const override;
    bool KeepsUpright() const override { return true; }
    bool NeverSettles() const override { return true; }

private:
    CharacterMoveSettings SettingsAtScale() const;
    bool Sweep(const CharacterCapsule& capsule, Vec3 from, Vec3 to, CharacterSweepHit& out);
    void FindPenetrations(const CharacterCapsule& capsule, Vec3 center,
                          std::vector<CharacterPenetration>& out);
    void DeliverHits(Vec3 displacement);

    float radius_ = 0.5f;
    float height_ = 2.f;
    Vec3 center_{0.f};
    float skinWidth_ = 0.08f;
    float slopeLimit_ = 45.f;
    float stepOffset_ = 0.3f;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{0.f};
    CharacterSolver solver_;
    CharacterQueries queries_;
};

}  // namespace engine
