// The exact ray and sphere casts on Bullet's shapes (boxes with their rounded edges, spheres and
// capsules, turned every way, cast at from every side, also starting in overlap): they hit and miss
// where Bullet's own iterative casts do, stop where the caster just touches the surface (checked
// with each shape's distance function), and agree with Bullet's distances to within its own
// tolerance (Bullet stops early, by millimetres, centimetres on glancing hits).
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <memory>
#include <random>

#include "engine/physics/detail/AnalyticCasts.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShapes.h"

namespace engine::detail {
namespace {

struct Reference {
    bool hit = false;
    float distance = 0.f;
    Vec3 normal{0.f};
};

/// Bullet's answer for the same cast.
Reference BulletCast(const btCollisionObject& object, Vec3 origin, Vec3 direction, float maxDistance,
                     float radius) {
    const Vec3 end = origin + direction * maxDistance;
    Reference ref;
    if (radius > 0.f) {
        btSphereShape sphere(radius);
        btCollisionWorld::ClosestConvexResultCallback cb(ToBt(origin), ToBt(end));
        btCollisionWorld::objectQuerySingle(&sphere, Translation(origin), Translation(end),
                                            const_cast<btCollisionObject*>(&object),
                                            object.getCollisionShape(), object.getWorldTransform(), cb, 0.f);
        ref = {cb.hasHit(), cb.m_closestHitFraction * maxDistance,
               glm::normalize(FromBt(cb.m_hitNormalWorld))};
    } else {
        btCollisionWorld::ClosestRayResultCallback cb(ToBt(origin), ToBt(end));
        cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        btCollisionWorld::rayTestSingle(Translation(origin), Translation(end),
                                        const_cast<btCollisionObject*>(&object), object.getCollisionShape(),
                                        object.getWorldTransform(), cb);
        ref = {cb.hasHit(), cb.m_closestHitFraction * maxDistance,
               glm::normalize(FromBt(cb.m_hitNormalWorld))};
    }
    return ref;
}

/// Distance from a world point to the shape's core (the shape less its margin), and the margin.
float CoreDistance(const btCollisionObject& object, Vec3 p, float& outMargin) {
    const btCollisionShape* shape = object.getCollisionShape();
    const Vec3 local = glm::conjugate(FromBt(object.getWorldTransform().getRotation())) *
                       (p - FromBt(object.getWorldTransform().getOrigin()));
    outMargin = shape->getMargin();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const Vec3 core = FromBt(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithoutMargin());
            return glm::length(local - glm::clamp(local, -core, core));
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            Vec3 onAxis = local;
            for (int i = 0; i < 3; ++i)
                if (i != capsule->getUpAxis()) onAxis[i] = 0.f;
            const int up = capsule->getUpAxis();
            onAxis[up] = std::clamp(onAxis[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
            return glm::length(local - onAxis);
        }
        default:
            return glm::length(local);
    }
}

TEST(PhysicsAnalyticCasts, AgreeWithBulletOnEveryShape) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(-1.f, 1.f), positive(0.05f, 1.5f);
    auto randomVec = [&](float scale) { return Vec3(unit(rng), unit(rng), unit(rng)) * scale; };

    int compared = 0, hits = 0, startsInside = 0;
    for (int shapeCase = 0; shapeCase < 60; ++shapeCase) {
        std::unique_ptr<btCollisionShape> shape;
        switch (shapeCase % 5) {
            case 0:
            case 1:
                shape = MakeBox(Vec3(positive(rng), positive(rng), positive(rng)));
                break;
            case 2:
                shape = std::make_unique<btSphereShape>(positive(rng));
                break;
            default:
                shape = MakeCapsule(positive(rng), 3.f * positive(rng), shapeCase % 3);
                break;
        }
        btCollisionObject object;
        object.setCollisionShape(shape.get());
        const Quat rotation = glm::normalize(Quat(unit(rng), unit(rng), unit(rng), unit(rng)));
        object.setWorldTransform(ToBt(randomVec(3.f), rotation));
        const Vec3 center = FromBt(object.getWorldTransform().getOrigin());

        for (int castCase = 0; castCase < 200; ++castCase) {
            const float radius = castCase % 4 == 0 ? 0.f : positive(rng) * 0.5f;
            // From anywhere around (some from inside), toward a point near the shape.
            const Vec3 origin = center + randomVec(castCase % 5 == 0 ? 1.f : 5.f);
            const Vec3 target = center + randomVec(1.5f);
            if (glm::length(target - origin) < 1e-3f) continue;
            const Vec3 direction = glm::normalize(target - origin);
            const float maxDistance = 12.f;

            CastHit ours;
            const CastResult result = CastAgainst(object, origin, direction, maxDistance, radius, ours);
            ASSERT_NE(result, CastResult::Unsupported);
            const Reference ref = BulletCast(object, origin, direction, maxDistance, radius);

            // Grazing casts may fall either way in float; skip those that flip with a 1 mm change.
            CastHit probe;
            const bool wider =
                CastAgainst(object, origin, direction, maxDistance, radius + 1e-3f, probe) == CastResult::Hit;
            const bool narrower = CastAgainst(object, origin, direction, maxDistance,
                                              std::max(0.f, radius - 1e-3f), probe) == CastResult::Hit;
            if (wider != narrower) continue;

            SCOPED_TRACE(::testing::Message()
                         << "shape " << shapeCase << " cast " << castCase << " radius " << radius);
            ++compared;
            ASSERT_EQ(result == CastResult::Hit, ref.hit);
            if (!ref.hit) continue;
            ++hits;
            if (ours.distance == 0.f) {
                ++startsInside;
                EXPECT_EQ(ref.distance, 0.f);
                EXPECT_GT(glm::dot(ours.normal, ref.normal), 0.99f);
                continue;
            }
            // Stopped exactly touching: the caster's centre is margin + radius from the core.
            float margin = 0.f;
            const Vec3 stopped = origin + direction * ours.distance;
            const float centreGap = CoreDistance(object, stopped, margin);
            const float pointGap = CoreDistance(object, ours.point, margin);
            EXPECT_NEAR(centreGap, margin + radius, 2e-4f);
            EXPECT_NEAR(pointGap, margin, 2e-4f);
            EXPECT_NEAR(glm::length(stopped - ours.point), radius, 2e-4f);
            // Bullet's conservative advance stops a little early (up to about 3 cm on glancing
            // hits, depending on the last bits of its inputs), never late.
            EXPECT_LE(ref.distance, ours.distance + 2e-4f);
            EXPECT_NEAR(ours.distance, ref.distance, 4e-2f);
            EXPECT_GT(glm::dot(ours.normal, ref.normal), 0.99f);
        }
    }
    // The cases really covered hits, misses and overlapping starts.
    EXPECT_GT(compared, 10000);
    EXPECT_GT(hits, compared / 4);
    EXPECT_LT(hits, compared * 3 / 4 + compared / 5);
    EXPECT_GT(startsInside, 50);
}

}  // namespace
}  // namespace engine::detail
