#pragma once
// Collide-and-slide for an upright capsule, free of any physics engine: it asks a sweep callback
// where the capsule would stop and a penetration callback what the capsule overlaps, so tests run
// it against plain planes and CharacterController feeds it Bullet sweeps.
//
// A move runs in named steps:
//   1. Depenetrate: push out of anything the capsule overlaps (a platform that rose into it).
//   2. Up: the rising part of the move, plus the step height when walking on the ground.
//   3. Side: the horizontal part, sliding along walls and into creases (bounded iterations).
//   4. Down: the falling part, plus the step height again, plus one skin width of probe so a
//      standing character keeps touching its floor. Steep slopes deflect the fall along them.
// A step is undone, and the move redone without it, when it comes down on a slope steeper than the
// slope limit or lands on something higher than stepOffset above the ground it started from, so
// steep slopes cannot be climbed a step at a time and taller steps not at all. A lifted move that
// comes down on the edge of a step (a steep contact with walkable ground just beyond it) stands
// on that edge, so the next move carries on onto the step.
//
// The capsule keeps `skinWidth` of air between itself and surfaces: sweeps use the capsule grown
// by the skin width, and stop a hair short of contact.
//
// Walkable: a surface whose normal is within slopeLimit of up. In the side step of a move that
// was lifted by the step height, everything is treated as a vertical wall: the lift is the only
// way up, so nothing taller than stepOffset is climbed (a capsule's round bottom would otherwise
// ride up over edges). Without the lift (in the air, or with stepOffset 0), a walkable surface
// touched no higher than stepOffset above the feet is slid along as it is, so gentle ramps and
// seams lift the character; everything else is a wall.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CollisionFlags.h"

namespace engine {

/// An upright capsule.
struct CharacterCapsule {
    /// Units.
    float radius = 0.5f;
    /// Full height including both caps, units.
    float height = 2.f;
};

struct CharacterSweepHit {
    /// How far along from → to the capsule got before touching, 0..1.
    float fraction = 1.f;
    /// Unit normal of the touched surface, pointing toward the capsule.
    Vec3 normal{0.f, 1.f, 0.f};
    /// World point of contact.
    Vec3 point{0.f};
    /// What was hit, opaque to the solver (the controller passes its Collider).
    const void* surface = nullptr;
};

struct CharacterPenetration {
    /// Unit direction that takes the capsule out.
    Vec3 normal{0.f, 1.f, 0.f};
    /// Units, > 0.
    float depth = 0.f;
    const void* surface = nullptr;
};

struct CharacterQueries {
    /// Sweeps `capsule` with its centre from `from` to `to` and reports the first surface the
    /// motion pushes into, at fraction 0 when it starts overlapping one; surfaces it moves away
    /// from or along are not hits. Returns whether there was a hit.
    std::function<bool(const CharacterCapsule& capsule, Vec3 from, Vec3 to, CharacterSweepHit& out)> sweep;
    /// Appends what `capsule` centred at `center` overlaps.
    std::function<void(const CharacterCapsule& capsule, Vec3 center, std::vector<CharacterPenetration>& out)>
        penetrations;
};

struct CharacterMoveSettings {
    CharacterCapsule capsule;
    /// Air kept between the capsule and surfaces, units. Default 0.08.
    float skinWidth = 0.08f;
    /// Steepest walkable slope, degrees from horizontal. Default 45.
    float slopeLimit = 45.f;
    /// Tallest step climbed while on the ground, units. Default 0.3.
    float stepOffset = 0.3f;
    /// Sweeps per slide step (side, down) before giving up on the rest of the move. Default 4.
    int maxSlideIterations = 4;
    /// Push-out rounds before moving. Default 4.
    int maxDepenetrationIterations = 4;
};

/// A surface the capsule touched during a move.
struct CharacterContact {
    Vec3 point{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    const void* surface = nullptr;
};

class CharacterSolver {
public:
    struct Result {
        Vec3 center{0.f};
        CollisionFlags flags = CollisionFlags::None;
    };

    /// Moves the capsule centred at `center` by `displacement`. `wasGrounded`: the previous move
    /// ended on the ground (steps are climbed only from the ground).
    Result Move(const CharacterMoveSettings& settings, const CharacterQueries& queries, Vec3 center,
                Vec3 displacement, bool wasGrounded);

    /// The surfaces touched by the last Move, each once (its first contact), in contact order.
    const std::vector<CharacterContact>& contacts() const { return contacts_; }
    /// Sweeps and overlap tests made by the last Move.
    int queryCount() const { return queryCount_; }

private:
    struct Attempt {
        Vec3 center{0.f};
        CollisionFlags flags = CollisionFlags::None;
        bool endedOnSteepSlope = false;
        /// Height of the contact the down step landed on (no landing: lowest float).
        float landingY = -3.4e38f;
    };
    Vec3 Depenetrate(Vec3 center);
    Attempt Try(Vec3 center, Vec3 horizontal, float vertical, float step);
    float SweepStraight(Vec3& center, Vec3 delta, bool& outHit);
    void SlideSideways(Vec3& center, Vec3 move, bool stepped, CollisionFlags& flags);
    void SlideDown(Vec3& center, float distance, float probe, bool stepped, Attempt& a);
    bool Sweep(Vec3 from, Vec3 to, CharacterSweepHit& hit) { return Sweep(swept_, from, to, hit); }
    bool Sweep(const CharacterCapsule& capsule, Vec3 from, Vec3 to, CharacterSweepHit& hit);
    bool IsStepEdge(const CharacterSweepHit& hit, Vec3 center, float& outTopY);
    Vec3 SidePlane(const CharacterSweepHit& hit, bool stepped) const;
    bool IsWalkable(Vec3 normal) const;
    void AddContact(const CharacterSweepHit& hit);

    const CharacterMoveSettings* settings_ = nullptr;
    const CharacterQueries* callbacks_ = nullptr;
    CharacterCapsule swept_;
    float walkableCos_ = 0.f;
    /// Height of the ground the move started on: the feet less the skin.
    float startGroundY_ = 0.f;
    int queryCount_ = 0;
    std::vector<CharacterContact> contacts_;
    std::vector<CharacterPenetration> penetrations_;
    std::vector<Vec3> planes_;
};

}  // namespace engine
