#include "engine/physics/detail/CastTraversal.h"

#include <LinearMath/btTransformUtil.h>

namespace engine::detail {

namespace {

/// Each candidate goes through Bullet's object query, as in convexSweepTest.
class SweepTraversal final : public btBroadphaseRayCallback {
public:
    SweepTraversal(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                   btCollisionWorld::ConvexResultCallback& sink)
        : shape_(shape), from_(from), to_(to), sink_(sink) {
        // Direction and length as Bullet's sweep sets them up (a near-zero move has no direction).
        const btVector3 move = to.getOrigin() - from.getOrigin();
        const btVector3 dir = move.fuzzyZero() ? btVector3(0, 0, 0) : move.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < btScalar(0) ? 1u : 0u;
        }
        m_lambda_max = dir.dot(move);
        length_ = m_lambda_max;
        slack_ = CastSlack(from.getOrigin(), length_);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing comes nearer than a hit at the very start.
        if (sink_.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (sink_.needsCollision(object->getBroadphaseHandle()))
            btCollisionWorld::objectQuerySingle(&shape_, from_, to_, object, object->getCollisionShape(),
                                                object->getWorldTransform(), sink_, 0.f);
        m_lambda_max = std::min(m_lambda_max, sink_.m_closestHitFraction * length_ + slack_);
        return true;
    }

private:
    const btConvexShape& shape_;
    const btTransform& from_;
    const btTransform& to_;
    btCollisionWorld::ConvexResultCallback& sink_;
    btScalar length_ = 0;
    btScalar slack_ = 0;
};

}  // namespace

void SweepConvex(Broadphase& broadphase, const btConvexShape& shape, const btTransform& from,
                 const btTransform& to, btCollisionWorld::ConvexResultCallback& sink, BroadphaseSets sets) {
    // The caster's box: its shape at the start rotation, grown to hold any turn on the way.
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(from, to, 1.f, linear, angular);
    btTransform rotation;
    rotation.setIdentity();
    rotation.setRotation(from.getRotation());
    btVector3 boxMin, boxMax;
    shape.calculateTemporalAabb(rotation, btVector3(0, 0, 0), angular, 1.f, boxMin, boxMax);
    SweepTraversal traversal(shape, from, to, sink);
    broadphase.Cast(from.getOrigin(), traversal, boxMin, boxMax, sets);
}

}  // namespace engine::detail
