// The query part of PhysicsWorld: rays, shape casts and overlaps, each validated, synced first,
// filtered by layer mask and trigger choice, and recorded for the debug view.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/AnalyticCasts.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/CastTraversal.h"
#include "engine/physics/detail/NativeWorld.h"
#include "engine/physics/detail/PhysicsLog.h"
#include "engine/physics/detail/QueryCallbacks.h"

namespace engine {

namespace {

// The limit holds for each coordinate, not for the length, so a point with all three at the limit
// still passes. Finiteness is tested first because comparisons with NaN inside std::max would make
// its result depend on argument order.
bool InRange(Vec3 p) {
    return IsFinite(p) &&
           std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}) <= PhysicsWorld::kMaxDistance;
}

/// Checks a cast's arguments and makes `direction` unit length; logs what is wrong.
bool ValidCast(const char* query, Vec3 origin, Vec3& direction, float maxDistance) {
    if (!InRange(origin)) {
        Log::Error("Physics.{}: origin {} refused (must be finite, within {} units)", query,
                   detail::Describe(origin), PhysicsWorld::kMaxDistance);
        return false;
    }
    const float length = glm::length(direction);
    // The length test is negated so that a NaN length, for which every comparison is false, is
    // refused as well.
    if (!IsFinite(direction) || !(length > 1e-6f)) {
        Log::Error("Physics.{}: direction {} refused (must be finite and not zero)", query,
                   detail::Describe(direction));
        return false;
    }
    // Zero is accepted and means a cast that stays where it starts. The cast helpers guard their
    // division by maxDistance for this case.
    if (!std::isfinite(maxDistance) || maxDistance < 0.f || maxDistance > PhysicsWorld::kMaxDistance) {
        Log::Error("Physics.{}: maxDistance {} refused (must be in 0..{})", query, maxDistance,
                   PhysicsWorld::kMaxDistance);
        return false;
    }
    // Changed only after all checks have passed. Callers must run this check before they work out
    // the end point, since origin + direction * maxDistance spans maxDistance only for a unit
    // direction.
    direction /= length;
    return true;
}

bool ValidRadius(const char* query, float radius) {
    if (detail::IsPositiveFinite(radius) && radius <= PhysicsWorld::kMaxDistance) return true;
    Log::Error("Physics.{}: radius {} refused (must be positive and finite)", query, radius);
    return false;
}

// Turns a result of the cast into the public hit. The fraction is the share of the whole path, so
// 0.25 of a 40 unit cast gives a distance of 10; maxDistance must therefore be the one the cast
// ran with. A normal too short to normalise becomes zero instead of being divided by almost
// nothing.
RaycastHit MakeHit(const btCollisionObject* object, float fraction, const btVector3& point,
                   const btVector3& normal, float maxDistance) {
    RaycastHit hit;
    hit.collider = detail::ColliderOf(object);
    hit.point = detail::FromBt(point);
    const float n = normal.length();
    hit.normal = n > 1e-6f ? detail::FromBt(normal / n) : Vec3(0.f);
    hit.distance = fraction * maxDistance;
    return hit;
}

// Equal distances fall back to the instance id, so the order of tied hits does not depend on the
// order in which the broadphase offered the colliders. The tie-break reads the collider, so hits
// need a non-null one.
void SortByDistance(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
}

// Ordered by id and not by pointer, because addresses can differ from run to run.
void SortById(std::vector<Collider*>& found) {
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

/// Rotation taking +Y onto `axis` (unit).
Quat AlongY(Vec3 axis) {
    const Vec3 up(0, 1, 0);
    const float d = glm::dot(up, axis);
    // Within about 0.8 degrees of straight up the axis counts as +Y. Straight down is a case of
    // its own: opposite vectors have no single rotation axis between them, so a half turn about X
    // is chosen.
    if (d > 0.9999f) return IdentityQuat();
    if (d < -0.9999f) return glm::angleAxis(3.14159265f, Vec3(1, 0, 0));
    return glm::rotation(up, axis);
}

/// Sphere casts (radius > 0) into a convex-result callback: exact casts for boxes, spheres and
/// capsules, Bullet's convex cast for meshes.
void CastSphere(btCollisionWorld& world, Vec3 origin, Vec3 direction, float maxDistance, float radius,
                const detail::QueryFilter& filter, btCollisionWorld::ConvexResultCallback& sink) {
    const Vec3 end = origin + direction * maxDistance;
    const btTransform from = detail::Translation(origin), to = detail::Translation(end);
    // Used only for shapes the exact cast does not support. It lives on this frame because the
    // traversal calls the lambda below before returning.
    btSphereShape sphere(radius);
    detail::TraverseCast(
        detail::BroadphaseOf(world), from.getOrigin(), to.getOrigin(), radius,
        detail::CastSets(filter.includeTriggers), sink.m_closestHitFraction, [&](btCollisionObject* o) {
            if (!filter.Accepts(o)) return;
            detail::CastHit hit;
            // The reach is read from the sink again for each collider. Once a sink has lowered its
            // closest fraction to 0.4 on a 50 unit cast, later colliders are tested only up to 20
            // units.
            switch (detail::CastAgainst(*o, origin, direction, sink.m_closestHitFraction * maxDistance,
                                        radius, hit)) {
                case detail::CastResult::Miss:
                    break;
                case detail::CastResult::Hit: {
                    // A cast of zero length would divide zero by zero here; its hits get fraction
                    // 0 instead.
                    const float fraction = maxDistance > 0.f ? hit.distance / maxDistance : 0.f;
                    // The division can round to slightly more than the bound the shape was tested
                    // against. Bullet's result callbacks rely on the caller to pass nothing
                    // farther than their closest fraction, so such a hit is dropped.
                    if (fraction > sink.m_closestHitFraction) break;
                    btCollisionWorld::LocalConvexResult r(o, nullptr, detail::ToBt(hit.normal),
                                                          detail::ToBt(hit.point), fraction);
                    sink.addSingleResult(r, /*normalInWorldSpace=*/true);
                    break;
                }
                case detail::CastResult::Unsupported:
                    // Bullet reports to the sink itself and measures fractions along the same from
                    // and to, so mesh hits compare directly with the exact ones above.
                    btCollisionWorld::objectQuerySingle(&sphere, from, to, o, o->getCollisionShape(),
                                                        o->getWorldTransform(), sink, 0.f);
                    break;
            }
        });
}

/// Rays into a ray-result callback, exact in the same way.
void CastRay(btCollisionWorld& world, Vec3 origin, Vec3 direction, float maxDistance,
             const detail::QueryFilter& filter, btCollisionWorld::RayResultCallback& sink) {
    const Vec3 end = origin + direction * maxDistance;
    const btTransform from = detail::Translation(origin), to = detail::Translation(end);
    detail::TraverseCast(
        detail::BroadphaseOf(world), from.getOrigin(), to.getOrigin(), 0.f,
        detail::CastSets(filter.includeTriggers), sink.m_closestHitFraction, [&](btCollisionObject* o) {
            if (!filter.Accepts(o)) return;
            detail::CastHit hit;
            switch (detail::CastAgainst(*o, origin, direction, sink.m_closestHitFraction * maxDistance, 0.f,
                                        hit)) {
                case detail::CastResult::Miss:
                    break;
                case detail::CastResult::Hit: {
                    const float fraction = maxDistance > 0.f ? hit.distance / maxDistance : 0.f;
                    if (fraction > sink.m_closestHitFraction) break;
                    // Unlike a convex result, Bullet's ray result has no field for the contact
                    // point. It has to be found from the fraction along the ray, as RaycastAll
                    // does.
                    btCollisionWorld::LocalRayResult r(o, nullptr, detail::ToBt(hit.normal), fraction);
                    sink.addSingleResult(r, /*normalInWorldSpace=*/true);
                    break;
                }
                case detail::CastResult::Unsupported:
                    btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(),
                                                    o->getWorldTransform(), sink);
                    break;
            }
        });
}

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& outHit,
                           bool includeTriggers) {
    // Cleared before the arguments are checked, so a refused or missing ray leaves an empty hit
    // and not the one from an earlier call.
    outHit = RaycastHit{};
    if (!ValidCast("Raycast", origin, direction, maxDistance)) return false;
    // Has to come before the cast, or colliders moved this frame would be tested where they were.
    // Refused queries return earlier and skip this work.
    SyncTransforms();
    const Vec3 end = origin + direction * maxDistance;
    detail::ClosestRay callback(detail::ToBt(origin), detail::ToBt(end), {mask, includeTriggers});
    CastRay(native_->world, origin, direction, maxDistance, callback.filter, callback);
    // A Bullet object that maps to no Collider counts as a miss, since the caller could be given
    // nothing to refer to.
    const bool hit = callback.hasHit() && detail::ColliderOf(callback.m_collisionObject);
    if (hit)
        outHit = MakeHit(callback.m_collisionObject, callback.m_closestHitFraction, callback.m_hitPointWorld,
                         callback.m_hitNormalWorld, maxDistance);
    // Misses are recorded as well, with the point and normal of the cleared hit.
    RecordQuery(
        {DebugQuery::Ray, origin, end, 0.f, Vec3(0.f), IdentityQuat(), hit, outHit.point, outHit.normal});
    return hit;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, bool includeTriggers) {
    std::vector<RaycastHit> out;
    if (!ValidCast("RaycastAll", origin, direction, maxDistance)) return out;
    SyncTransforms();
    const Vec3 end = origin + direction * maxDistance;
    detail::AllRays callback({mask, includeTriggers});
    const btVector3 from = detail::ToBt(origin), to = detail::ToBt(end);
    CastRay(native_->world, origin, direction, maxDistance, callback.filter, callback);
    // The point is interpolated between the ray's ends: fraction 0.5 from x = 0 to x = 10 gives x
    // = 5.
    for (const auto& h : callback.hits)
        out.push_back(MakeHit(h.object, h.fraction, from.lerp(to, h.fraction), h.normal, maxDistance));
    // Sorting comes before recording because the record takes the front element as the nearest
    // hit. With no hits it takes the end of the ray and a zero normal.
    SortByDistance(out);
    RecordQuery({DebugQuery::Ray, origin, end, 0.f, Vec3(0.f), IdentityQuat(), !out.empty(),
                 out.empty() ? end : out.front().point, out.empty() ? Vec3(0.f) : out.front().normal});
    return out;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                              RaycastHit& outHit, bool includeTriggers) {
    outHit = RaycastHit{};
    // The checks stop at the first failure, so a bad call logs one error even when the radius is
    // wrong too.
    if (!ValidCast("SphereCast", origin, direction, maxDistance) || !ValidRadius("SphereCast", radius))
        return false;
    SyncTransforms();
    const Vec3 end = origin + direction * maxDistance;
    detail::ClosestSweep callback(detail::ToBt(origin), detail::ToBt(end), {mask, includeTriggers},
                                  /*onlyInto=*/false);
    CastSphere(native_->world, origin, direction, maxDistance, radius, callback.filter, callback);
    const bool hit = callback.hasHit() && detail::ColliderOf(callback.m_hitCollisionObject);
    if (hit)
        outHit = MakeHit(callback.m_hitCollisionObject, callback.m_closestHitFraction,
                         callback.m_hitPointWorld, callback.m_hitNormalWorld, maxDistance);
    RecordQuery({DebugQuery::Sweep, origin, end, radius, Vec3(0.f), IdentityQuat(), hit, outHit.point,
                 outHit.normal});
    return hit;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                    float maxDistance, LayerMask mask, bool includeTriggers) {
    std::vector<RaycastHit> out;
    if (!ValidCast("SphereCastAll", origin, direction, maxDistance) || !ValidRadius("SphereCastAll", radius))
        return out;
    SyncTransforms();
    const Vec3 end = origin + direction * maxDistance;
    detail::AllSweeps callback({mask, includeTriggers});
    CastSphere(native_->world, origin, direction, maxDistance, radius, callback.filter, callback);
    // Convex results bring their own contact point, which lies on the collider and not on the path
    // of the sphere's centre, so nothing is interpolated here as it is for rays.
    for (const auto& h : callback.hits)
        out.push_back(MakeHit(h.object, h.fraction, h.point, h.normal, maxDistance));
    SortByDistance(out);
    RecordQuery({DebugQuery::Sweep, origin, end, radius, Vec3(0.f), IdentityQuat(), !out.empty(),
                 out.empty() ? end : out.front().point, out.empty() ? Vec3(0.f) : out.front().normal});
    return out;
}

bool PhysicsWorld::CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, float maxDistance,
                               LayerMask mask, RaycastHit& outHit, bool includeTriggers) {
    outHit = RaycastHit{};
    // Both ends are checked because their midpoint alone could hide bad input: ends at x = -2e6
    // and x = 2e6 have their centre at 0.
    if (!InRange(point1) || !InRange(point2)) {
        Log::Error("Physics.CapsuleCast: points {} / {} refused (must be finite, within {} units)",
                   detail::Describe(point1), detail::Describe(point2), kMaxDistance);
        return false;
    }
    // Bullet's capsule is centred on its own origin, so the sweep and the reported distance follow
    // the midpoint of the two points.
    const Vec3 center = (point1 + point2) * 0.5f;
    if (!ValidCast("CapsuleCast", center, direction, maxDistance) || !ValidRadius("CapsuleCast", radius))
        return false;
    SyncTransforms();
    const Vec3 axis = point2 - point1;
    const float length = glm::length(axis);
    // Bullet's capsule lies along its local Y, which is turned onto the segment here. Points that
    // coincide give no axis; the capsule is then in effect a sphere, and any rotation would do.
    const Quat rotation = length > 1e-6f ? AlongY(axis / length) : IdentityQuat();
    // Bullet's height is the distance between the sphere centres, without the caps. Points 2 units
    // apart with radius 0.5 give a height of 2 and a capsule 3 units long.
    btCapsuleShape capsule(radius, length);
    const Vec3 end = center + direction * maxDistance;
    detail::ClosestSweep callback(detail::ToBt(center), detail::ToBt(end), {mask, includeTriggers},
                                  /*onlyInto=*/false);
    // Both ends use the same rotation, so the capsule slides without turning.
    detail::SweepConvex(native_->broadphase, capsule, detail::ToBt(center, rotation),
                        detail::ToBt(end, rotation), callback, detail::CastSets(includeTriggers));
    const bool hit = callback.hasHit() && detail::ColliderOf(callback.m_hitCollisionObject);
    if (hit)
        outHit = MakeHit(callback.m_hitCollisionObject, callback.m_closestHitFraction,
                         callback.m_hitPointWorld, callback.m_hitNormalWorld, maxDistance);
    RecordQuery({DebugQuery::Sweep, center, end, radius, Vec3(0.f, length * 0.5f, 0.f), rotation, hit,
                 outHit.point, outHit.normal});
    return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   bool includeTriggers) {
    std::vector<Collider*> out;
    if (!InRange(center)) {
        Log::Error("Physics.OverlapSphere: center {} refused (must be finite, within {} units)",
                   detail::Describe(center), kMaxDistance);
        return out;
    }
    if (!ValidRadius("OverlapSphere", radius)) return out;
    SyncTransforms();
    btSphereShape sphere(radius);
    // The probe is never added to the world; it only carries the shape and pose for the contact
    // test. It holds a bare pointer to the shape, so the shape must outlive the test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(detail::Translation(center));
    detail::OverlapCollector callback(&probe, {mask, includeTriggers});
    native_->world.contactTest(&probe, callback);
    // The collector's list is moved out, so callback.found must not be read after this.
    out = std::move(callback.found);
    SortById(out);
    RecordQuery({DebugQuery::Overlap, center, center, radius, Vec3(0.f), IdentityQuat(), !out.empty(), center,
                 Vec3(0.f)});
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                                LayerMask mask, bool includeTriggers) {
    std::vector<Collider*> out;
    // The orientation need not be unit length, but it must be finite and long enough to normalise
    // below.
    if (!InRange(center) || !std::isfinite(orientation.w) ||
        !IsFinite(Vec3(orientation.x, orientation.y, orientation.z)) || glm::length(orientation) < 1e-6f) {
        Log::Error("Physics.OverlapBox: center {} or orientation refused (must be finite)",
                   detail::Describe(center));
        return out;
    }
    if (!detail::IsPositiveFinite(halfExtents) || !InRange(halfExtents)) {
        Log::Error("Physics.OverlapBox: halfExtents {} refused (must be positive and finite)",
                   detail::Describe(halfExtents));
        return out;
    }
    SyncTransforms();
    orientation = glm::normalize(orientation);
    btBoxShape box(detail::ToBt(halfExtents));
    // Bullet counts the margin as part of the box, so it must stay smaller than the thinnest half
    // extent or no core would be left. A margin of 0.04 with a smallest half extent of 0.05 is cut
    // to 0.025; setMargin keeps the outer size.
    box.setMargin(std::min(box.getMargin(), 0.5f * std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(detail::ToBt(center, orientation));
    detail::OverlapCollector callback(&probe, {mask, includeTriggers});
    native_->world.contactTest(&probe, callback);
    out = std::move(callback.found);
    SortById(out);
    // Start and end are both the centre because an overlap does not travel. The size goes in as
    // half extents with a zero radius, the reverse of OverlapSphere.
    RecordQuery({DebugQuery::Overlap, center, center, 0.f, halfExtents, orientation, !out.empty(), center,
                 Vec3(0.f)});
    return out;
}

}  // namespace engine
