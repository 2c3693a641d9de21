/*
 * Carries an upright capsule through the physics world by linking a collide-and-slide solver to
 * Bullet queries. The constructor hands the solver two callbacks, one sweeping the capsule and one
 * listing overlaps. Move syncs the world, solves from the body's pose, adds the resulting offset
 * to the transform, stores flags and velocity, and only then tells listeners what was touched. The
 * flags of one Move feed the next, since being grounded is what permits stepping up.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/CastTraversal.h"
#include "engine/physics/detail/ColliderBody.h"
#include "engine/physics/detail/ColliderShapes.h"
#include "engine/physics/detail/PhysicsLog.h"
#include "engine/physics/detail/QueryCallbacks.h"

namespace engine {

namespace {

/// What a probe capsule overlaps, as ways out.
struct PenetrationCollector final : btCollisionWorld::ContactResultCallback {
    PenetrationCollector(const btCollisionObject* p, detail::QueryFilter f,
                         std::vector<CharacterPenetration>& o)
        : probe(p), filter(f), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points that are close but still apart; only a negative distance is
        // an overlap. The return value carries nothing here, as results go to out.
        if (point.getDistance() >= 0.f) return 0.f;
        // Bullet's normal points from B to A.
        const bool probeIsA = a->getCollisionObject() == probe;
        // Flipped when the probe is B, so the normal leads the probe out of the other body. The
        // depth is stored positive: a distance of -0.02 becomes 0.02.
        const btVector3 normal = probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        out.push_back({detail::FromBt(normal.normalized()), -point.getDistance(), detail::ColliderOf(other)});
        return 0.f;
    }
    const btCollisionObject* probe;
    detail::QueryFilter filter;
    std::vector<CharacterPenetration>& out;
};

// btCapsuleShape wants the length between the cap centres, not the full height: height 2 with
// radius 0.5 gives 1. The floor of 0 leaves a sphere when the caps alone fill the height.
float CylinderPart(const CharacterCapsule& c) {
    return std::max(0.f, c.height - 2.f * c.radius);
}

}  // namespace

CharacterController::CharacterController() {
    // Both callbacks capture this, so they are tied to this object: a copy of queries_ would still
    // query through this controller.
    queries_.sweep = [this](const CharacterCapsule& capsule, Vec3 from, Vec3 to, CharacterSweepHit& out) {
        return Sweep(capsule, from, to, out);
    };
    queries_.penetrations = [this](const CharacterCapsule& capsule, Vec3 center,
                                   std::vector<CharacterPenetration>& out) {
        FindPenetrations(capsule, center, out);
    };
}

CharacterController::~CharacterController() = default;

// -- Settings ------------------------------------------------------------------------------------

void CharacterController::SetRadius(float radius) {
    if (!detail::IsPositiveFinite(radius))
        return LogRefused("radius", Format("{}", radius), "must be positive and finite");
    radius_ = radius;
    MarkShapeChanged();
}

void CharacterController::SetHeight(float height) {
    if (!detail::IsPositiveFinite(height))
        return LogRefused("height", Format("{}", height), "must be positive and finite");
    height_ = height;
    MarkShapeChanged();
}

void CharacterController::SetCenter(Vec3 center) {
    if (!IsFinite(center)) return LogRefused("center", detail::Describe(center), "must be finite");
    center_ = center;
    MarkShapeChanged();
}

void CharacterController::SetSkinWidth(float skinWidth) {
    // NaN compares false with everything and would slip through the range tests without isfinite.
    // The skin is not part of the collider's shape, so no rebuild is marked; the next Move reads
    // the new value.
    if (!std::isfinite(skinWidth) || skinWidth < 0.f || skinWidth >= radius_)
        return LogRefused("skinWidth", Format("{}", skinWidth), "must be 0 or more and below the radius");
    skinWidth_ = skinWidth;
}

void CharacterController::SetSlopeLimit(float degrees) {
    if (!std::isfinite(degrees) || degrees < 0.f || degrees > 90.f)
        return LogRefused("slopeLimit", Format("{}", degrees), "must be 0..90 degrees");
    slopeLimit_ = degrees;
}

void CharacterController::SetStepOffset(float stepOffset) {
    if (!std::isfinite(stepOffset) || stepOffset < 0.f)
        return LogRefused("stepOffset", Format("{}", stepOffset), "must be 0 or more");
    stepOffset_ = stepOffset;
}

Collider::ShapeBuild CharacterController::BuildShape(Vec3 scale) const {
    const float r = radius_ * std::max(scale.x, scale.z);
    // Must stay in step with SettingsAtScale, or the shape others collide with would differ from
    // the capsule being moved. At scale (3, 1, 1) radius 0.5 becomes 1.5, and height 2 is raised
    // to 3, a sphere.
    const float h = std::max(height_ * scale.y, 2.f * r);
    if (!detail::IsUsableExtent(r) || !detail::IsUsableExtent(h)) return {};
    return {detail::MakeCapsule(r, h, 1), center_};
}

CharacterMoveSettings CharacterController::SettingsAtScale() const {
    // Mirrored objects have negative scale, which must not yield a negative radius or height.
    const Vec3 scale = glm::abs(transform()->lossyScale());
    CharacterMoveSettings s;
    s.capsule.radius = radius_ * std::max(scale.x, scale.z);
    s.capsule.height = std::max(height_ * scale.y, 2.f * s.capsule.radius);
    // The skin does not scale with the object, so it is capped for small ones: at scale 0.1 radius
    // 0.5 becomes 0.05 and a skin of 0.08 drops to 0.025. This also covers a radius lowered after
    // the skin was set.
    s.skinWidth = std::min(skinWidth_, 0.5f * s.capsule.radius);
    s.slopeLimit = slopeLimit_;
    s.stepOffset = stepOffset_;
    return s;
}

// -- Moving ----------------------------------------------------------------------------------------

CollisionFlags CharacterController::Move(Vec3 displacement) {
    // Guard: refuse bad input, do nothing while off or out of the world (degenerate scale, bad pose).
    if (!IsFinite(displacement) || glm::length(displacement) > PhysicsWorld::kMaxDistance) {
        Log::Error("CharacterController on {}: Move {} refused (must be finite and at most {} units)",
                   detail::ObjectName(*this), detail::Describe(displacement), PhysicsWorld::kMaxDistance);
        return CollisionFlags::None;
    }
    if (!isActiveAndEnabled() || !world()) return CollisionFlags::None;
    // Has to precede reading the body's pose below, which would otherwise miss transform changes
    // made since the last sync.
    world()->SyncTransforms();
    if (!IsInWorld()) return CollisionFlags::None;

    // 1. Solve from the capsule's pose as the world holds it (parents' motion included).
    const Vec3 before = detail::FromBt(body().object.getWorldTransform().getOrigin());
    const CharacterMoveSettings settings = SettingsAtScale();
    // isGrounded() still answers for the previous Move here, so flags_ may only be overwritten
    // after this call.
    const CharacterSolver::Result result =
        solver_.Move(settings, queries_, before, displacement, isGrounded());

    // 2. Apply it to the transform (the world picks the move up before the next query).
    const Vec3 moved = result.center - before;
    // Adding the offset, rather than setting the position to result.center, keeps the distance
    // between the capsule's centre and the object's origin.
    if (moved != Vec3(0.f)) transform()->SetPosition(transform()->position() + moved);
    flags_ = result.flags;
    const float dt = Time::deltaTime();
    // Measures the distance covered, not the one asked for, and includes any push out of overlaps:
    // 0.1 units in 0.02 s is 5 units/s.
    velocity_ = dt > 0.f ? moved / dt : Vec3(0.f);

    // 3. Report what was touched last: handlers may change anything.
    const CollisionFlags flags = flags_;
    DeliverHits(displacement);
    return flags;
}

bool CharacterController::Sweep(const CharacterCapsule& capsule, Vec3 from, Vec3 to, CharacterSweepHit& out) {
    btCapsuleShape shape(capsule.radius, CylinderPart(capsule));
    // Leaves out triggers and, through transform(), colliders on this object or below it;
    // otherwise the sweep would start inside the controller's own body.
    const detail::QueryFilter filter{LayerCollisionMatrix::CollisionMask(layer()), false, transform()};
    detail::ClosestSweep callback(detail::ToBt(from), detail::ToBt(to), filter, /*onlyInto=*/true);
    detail::SweepConvex(detail::BroadphaseOf(world()->native()), shape, detail::Translation(from),
                        detail::Translation(to), callback, detail::CastSets(filter.includeTriggers));
    if (!callback.hasHit()) return false;
    // A share of the path from 0 to 1, which the solver multiplies by the sweep length: 0.25 of a
    // 2 unit sweep is 0.5 units.
    out.fraction = callback.m_closestHitFraction;
    const float n = callback.m_hitNormalWorld.length();
    // A normal too short to normalise is replaced by straight up, which the solver treats as
    // walkable ground.
    out.normal = n > 1e-6f ? detail::FromBt(callback.m_hitNormalWorld / n) : Vec3(0, 1, 0);
    out.point = detail::FromBt(callback.m_hitPointWorld);
    out.surface = detail::ColliderOf(callback.m_hitCollisionObject);
    return true;
}

// Appends to out without clearing it; the solver empties the list before each round.
void CharacterController::FindPenetrations(const CharacterCapsule& capsule, Vec3 center,
                                           std::vector<CharacterPenetration>& out) {
    btCapsuleShape shape(capsule.radius, CylinderPart(capsule));
    // A temporary object, never added to the world, that borrows the shape above; both need to
    // live only until contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(detail::Translation(center));
    const detail::QueryFilter filter{LayerCollisionMatrix::CollisionMask(layer()), false, transform()};
    PenetrationCollector callback(&probe, filter, out);
    world()->native().contactTest(&probe, callback);
}

void CharacterController::DeliverHits(Vec3 displacement) {
    const std::vector<CharacterContact>& contacts = solver_.contacts();
    if (contacts.empty() || OnControllerColliderHit.ListenerCount() == 0) return;
    struct Pending {
        WeakRef<Collider> collider;
        CharacterContact contact;
    };
    // Handlers may call Move, which clears the solver's contacts, or destroy colliders, so the
    // loop runs on a copy with weak references.
    std::vector<Pending> pending;
    for (const CharacterContact& c : contacts)
        pending.push_back({static_cast<Collider*>(const_cast<void*>(c.surface)), c});
    const WeakRef<CharacterController> self(this);
    const float length = glm::length(displacement);
    // Describes the requested displacement, not the distance achieved: (3, 0, 4) gives length 5
    // and direction (0.6, 0, 0.8). A zero move gives a zero direction instead of dividing by zero.
    const Vec3 direction = length > 0.f ? displacement / length : Vec3(0.f);
    for (const Pending& p : pending) {
        // Tested before each call because the event is itself a member and is gone once a handler
        // destroys the controller. A destroyed collider only skips its own report.
        if (!self) return;
        Collider* collider = p.collider.Get();
        if (!collider) continue;
        OnControllerColliderHit.Invoke(
            {this, collider, p.contact.point, p.contact.normal, direction, length});
    }
}

}  // namespace engine
