#pragma once
// Walks the broadphase along a ray or a swept sphere and hands each candidate object to a visitor,
// the way Bullet's rayTest and convexSweepTest do before their narrowphase. The world uses it to
// run its own exact casts where it can and Bullet's where it cannot.
#include <btBulletCollisionCommon.h>

namespace engine::detail {

template <class Visit>
class CastTraversal final : public btBroadphaseRayCallback {
public:
    CastTraversal(const btVector3& from, const btVector3& to, Visit& visit) : visit_(visit) {
        btVector3 dir = to - from;
        const btScalar length = dir.length();
        dir = length > 0 ? dir / length : btVector3(1, 0, 0);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        visit_(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    Visit& visit_;
};

/// Calls `visit(btCollisionObject*)` for every object whose bounds the sphere of `radius` (0: a
/// ray) may touch on its way from `from` to `to`.
template <class Visit>
void TraverseCast(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to, float radius,
                  Visit&& visit) {
    CastTraversal<Visit> traversal(from, to, visit);
    broadphase.rayTest(from, to, traversal, btVector3(-radius, -radius, -radius),
                       btVector3(radius, radius, radius));
}

}  // namespace engine::detail
