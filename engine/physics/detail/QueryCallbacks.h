#pragma once
// Bullet result callbacks with the engine's filtering: layer mask, triggers in or out, and
// (for the character) colliders of its own object tree left out. Bullet's own group/mask test is
// replaced, so a layer change is seen at once without touching the broadphase.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

struct QueryFilter {
    LayerMask mask = kAllLayers;
    bool includeTriggers = false;
    /// Colliders on this transform or below it are left out (a character's own parts).
    const Transform* excludeTree = nullptr;

    bool Accepts(const btCollisionObject* object) const {
        const auto* c = static_cast<const Collider*>(object->getUserPointer());
        if (!c) return false;
        if (!(Layers::Bit(c->layer()) & mask)) return false;
        if (c->isTrigger() && !includeTriggers) return false;
        if (excludeTree && c->transform()->IsChildOf(excludeTree)) return false;
        return true;
    }
};

/// Rays against round shapes by GJK: Bullet's default is a faster approximation that is off by
/// millimetres on a unit sphere.
inline constexpr unsigned kExactRays = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

inline Collider* ColliderOf(const btCollisionObject* object) {
    return static_cast<Collider*>(object->getUserPointer());
}

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {
        m_flags |= kExactRays;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    QueryFilter filter;
};

/// Every hit along a ray, the nearest per collider (a mesh reports one per triangle crossed).
struct AllRays final : btCollisionWorld::RayResultCallback {
    AllRays(QueryFilter f) : filter(f) { m_flags |= kExactRays; }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Keep(r.m_collisionObject, r.m_hitFraction, normal);
        m_collisionObject = r.m_collisionObject;
        return 1.f;  // keep looking
    }
    void Keep(const btCollisionObject* object, float fraction, const btVector3& normal) {
        for (Hit& h : hits)
            if (h.object == object) {
                if (fraction < h.fraction) h = {object, fraction, normal};
                return;
            }
        hits.push_back({object, fraction, normal});
    }
    struct Hit {
        const btCollisionObject* object;
        float fraction;
        btVector3 normal;
    };
    QueryFilter filter;
    std::vector<Hit> hits;
};

/// The nearest hit of a swept convex shape. With `onlyInto`, contacts the motion does not push
/// into (it moves away from or along them) are not hits.
struct ClosestSweep final : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, QueryFilter f, bool into)
        : ClosestConvexResultCallback(from, to),
          filter(f),
          onlyInto(into),
          motion((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (onlyInto && normal.dot(motion) > -1e-5f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    QueryFilter filter;
    bool onlyInto;
    btVector3 motion;
};

/// Every hit of a swept convex shape, the nearest per collider.
struct AllSweeps final : btCollisionWorld::ConvexResultCallback {
    AllSweeps(QueryFilter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        for (Hit& h : hits)
            if (h.object == r.m_hitCollisionObject) {
                if (r.m_hitFraction < h.fraction)
                    h = {r.m_hitCollisionObject, r.m_hitFraction, normal, r.m_hitPointLocal};
                return 1.f;
            }
        hits.push_back({r.m_hitCollisionObject, r.m_hitFraction, normal, r.m_hitPointLocal});
        return 1.f;  // keep looking
    }
    struct Hit {
        const btCollisionObject* object;
        float fraction;
        btVector3 normal;
        btVector3 point;
    };
    QueryFilter filter;
    std::vector<Hit> hits;
};

/// The colliders a probe object overlaps (touching counts).
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* p, QueryFilter f) : probe(p), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() > 0.f) return 0.f;
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        if (Collider* c = ColliderOf(other); c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0.f;
    }
    const btCollisionObject* probe;
    QueryFilter filter;
    std::vector<Collider*> found;
};

}  // namespace engine::detail
