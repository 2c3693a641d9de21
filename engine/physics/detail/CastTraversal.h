#pragma once
// Walks the broadphase along a ray or a swept shape and hands each candidate object to a visitor,
// the way Bullet's rayTest and convexSweepTest do before their narrowphase, with two savings:
// a query that leaves triggers out does not walk the still triggers, and a closest-hit query
// stops looking at boxes that start beyond the nearest hit it has. The world uses it to run its
// own exact casts where it can and Bullet's where it cannot.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/Broadphase.h"

namespace engine::detail {

/// The physics world's broadphase (every world is built with one).
inline Broadphase& BroadphaseOf(btCollisionWorld& world) {
    return static_cast<Broadphase&>(*world.getBroadphase());
}

/// The trees a query walks: the still triggers only when it wants triggers.
inline BroadphaseSets CastSets(bool includeTriggers) {
    return includeTriggers ? kAllSets : SetBit(BroadphaseSet::Moving) | SetBit(BroadphaseSet::StillSolids);
}

/// How far beyond the nearest hit a box may start and still be looked at: covers the rounding of
/// the slab test and of the narrowphase's distances (a box that starts beyond the hit holds
/// nothing nearer than it), growing with the size of the coordinates.
inline btScalar CastSlack(const btVector3& from, btScalar length) {
    const btVector3 a = from.absolute();
    return btScalar(0.01) + btScalar(1e-5) * (std::max({a.x(), a.y(), a.z()}) + length);
}

template <class Visit>
class CastTraversal final : public btBroadphaseRayCallback {
public:
    CastTraversal(const btVector3& from, const btVector3& to, const btScalar& closestFraction, Visit& visit)
        : visit_(visit), closest_(closestFraction) {
        btVector3 dir = to - from;
        length_ = dir.length();
        dir = length_ > 0 ? dir / length_ : btVector3(1, 0, 0);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = length_;
        slack_ = CastSlack(from, length_);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        visit_(static_cast<btCollisionObject*>(proxy->m_clientObject));
        m_lambda_max = std::min(m_lambda_max, closest_ * length_ + slack_);
        return true;
    }

private:
    Visit& visit_;
    const btScalar& closest_;
    btScalar length_ = 0;
    btScalar slack_ = 0;
};

/// Calls `visit(btCollisionObject*)` for every object whose bounds the sphere of `radius` (0: a
/// ray) may touch on its way from `from` to `to`, among the trees in `sets`. `closestFraction`
/// (the sink's nearest hit, as a fraction of the way; 1 for all-hit queries) lets the walk skip
/// boxes that start beyond it.
template <class Visit>
void TraverseCast(Broadphase& broadphase, const btVector3& from, const btVector3& to, float radius,
                  BroadphaseSets sets, const btScalar& closestFraction, Visit&& visit) {
    CastTraversal<Visit> traversal(from, to, closestFraction, visit);
    broadphase.Cast(from, traversal, btVector3(-radius, -radius, -radius), btVector3(radius, radius, radius),
                    sets);
}

/// btCollisionWorld::convexSweepTest over the trees in `sets`, with the same candidates in the
/// same order and the same narrowphase, so the same result; boxes beyond the sink's nearest hit
/// are skipped.
void SweepConvex(Broadphase& broadphase, const btConvexShape& shape, const btTransform& from,
                 const btTransform& to, btCollisionWorld::ConvexResultCallback& sink, BroadphaseSets sets);

}  // namespace engine::detail
