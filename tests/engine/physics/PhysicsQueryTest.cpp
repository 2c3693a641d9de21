// Rays, shape casts and overlaps against each shape, with masks and with triggers in and out.
#include <cmath>
#include <limits>

#include "engine/physics/detail/AnalyticCasts.h"
#include "engine/physics/detail/BulletMath.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

constexpr int kShapeLayer = 8;
constexpr LayerMask kShapeMask = 1u << kShapeLayer;

enum class Shape { Box, Sphere, Capsule, Mesh };

struct Placed {
    Collider* collider;
    float topY;  // highest point, straight above the centre
    float capY;  // centre of the rounded top's sphere (round shapes), else topY
    bool roundTop;

    /// Height of the top at a horizontal distance² `d2` from the centre line.
    float TopAt(float d2) const { return roundTop ? capY + std::sqrt(0.25f - d2) : topY; }
};

class PhysicsQueries : public PhysicsTest {
protected:
    /// One shape centred at (x, 0, 0), on kShapeLayer.
    Placed Place(Shape shape, float x, bool trigger = false) {
        GameObject* go = Object("Shape", {x, 0, 0}, kShapeLayer);
        Collider* c = nullptr;
        float top = 0.f, cap = 0.f;
        bool round = false;
        switch (shape) {
            case Shape::Box: {
                auto* box = go->AddComponent<BoxCollider>();
                box->SetSize({2, 1, 2});
                c = box;
                top = 0.5f;
                break;
            }
            case Shape::Sphere: {
                c = go->AddComponent<SphereCollider>();  // radius 0.5
                top = 0.5f;
                round = true;
                break;
            }
            case Shape::Capsule: {
                c = go->AddComponent<CapsuleCollider>();  // radius 0.5, height 2 along Y
                top = 1.f;
                cap = 0.5f;
                round = true;
                break;
            }
            case Shape::Mesh: {
                auto* mesh = go->AddComponent<MeshCollider>();
                MeshColliderPart part;
                part.scale = {2, 1, 2};
                mesh->SetParts({part});
                c = mesh;
                top = 0.5f;
                break;
            }
        }
        c->SetIsTrigger(trigger);
        return {c, top, round ? cap : top, round};
    }
};

const char* NameOf(Shape s) {
    switch (s) {
        case Shape::Box:
            return "box";
        case Shape::Sphere:
            return "sphere";
        case Shape::Capsule:
            return "capsule";
        case Shape::Mesh:
            return "mesh";
    }
    return "?";
}

constexpr Shape kShapes[] = {Shape::Box, Shape::Sphere, Shape::Capsule, Shape::Mesh};

struct FilterCase {
    const char* name;
    bool trigger;
    LayerMask mask;
    bool includeTriggers;
    bool expectHit;
};
constexpr FilterCase kFilterCases[] = {
    {"solid, its layer in the mask", false, kShapeMask, false, true},
    {"solid, every layer", false, kAllLayers, false, true},
    {"solid, its layer not in the mask", false, ~kShapeMask, false, false},
    {"trigger, triggers left out", true, kShapeMask, false, false},
    {"trigger, triggers included", true, kShapeMask, true, true},
    {"trigger included but masked out", true, ~kShapeMask, true, false},
};

TEST_F(PhysicsQueries, RaycastDownOntoEachShape) {
    for (Shape shape : kShapes)
        for (const FilterCase& f : kFilterCases) {
            SCOPED_TRACE(std::string(NameOf(shape)) + ": " + f.name);
            scene.Clear();
            const Placed placed = Place(shape, 3.f, f.trigger);
            RaycastHit hit;
            // A little off the centre line, clear of the mesh's triangle seams; not normalised.
            const float top = placed.TopAt(0.02f);
            const bool found =
                Physics::Raycast({3.1f, 5, 0.1f}, {0, -2, 0}, 10.f, f.mask, hit, f.includeTriggers);
            ASSERT_EQ(found, f.expectHit);
            if (!found) {
                EXPECT_EQ(hit.collider, nullptr);
                continue;
            }
            EXPECT_EQ(hit.collider, placed.collider);
            EXPECT_NEAR(hit.distance, 5.f - top, 1e-3f);
            EXPECT_NEAR(hit.point.y, top, 1e-3f);
            EXPECT_NEAR(hit.point.x, 3.1f, 1e-3f);
            EXPECT_GT(hit.normal.y, 0.9f);
            EXPECT_NEAR(glm::length(hit.normal), 1.f, 1e-4f);
        }
}

TEST_F(PhysicsQueries, SphereCastDownOntoEachShape) {
    for (Shape shape : kShapes)
        for (const FilterCase& f : kFilterCases) {
            SCOPED_TRACE(std::string(NameOf(shape)) + ": " + f.name);
            scene.Clear();
            const Placed placed = Place(shape, 3.f, f.trigger);
            RaycastHit hit;
            const bool found =
                Physics::SphereCast({3, 5, 0}, 0.25f, {0, -1, 0}, 10.f, f.mask, hit, f.includeTriggers);
            ASSERT_EQ(found, f.expectHit);
            if (!found) continue;
            EXPECT_EQ(hit.collider, placed.collider);
            EXPECT_NEAR(hit.distance, 5.f - placed.topY - 0.25f, 2e-3f);
            EXPECT_NEAR(hit.point.y, placed.topY, 2e-3f);
            EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
        }
}

TEST_F(PhysicsQueries, CastsThatPassBesideOrFallShortMiss) {
    for (Shape shape : kShapes) {
        SCOPED_TRACE(NameOf(shape));
        scene.Clear();
        Place(shape, 3.f);
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast({6, 5, 0}, {0, -1, 0}, 10.f, kAllLayers, hit));
        EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 3.f, kAllLayers, hit));  // stops above it
        EXPECT_FALSE(Physics::SphereCast({6, 5, 0}, 0.25f, {0, -1, 0}, 10.f, kAllLayers, hit));
        EXPECT_FALSE(
            Physics::SphereCast({3, 5, 0}, 0.25f, {0, 1, 0}, 10.f, kAllLayers, hit));  // away from it
    }
}

TEST_F(PhysicsQueries, SideHitsReportTheSurfaceFacingTheCaster) {
    const Placed box = Place(Shape::Box, 0.f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10.f, kAllLayers, hit));
    EXPECT_EQ(hit.collider, box.collider);
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
    ASSERT_TRUE(Physics::SphereCast({-5, 0, 0}, 0.5f, {1, 0, 0}, 10.f, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 2e-3f);
    EXPECT_NEAR(hit.point.x, -1.f, 2e-3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
}

TEST_F(PhysicsQueries, ARayStartingInsideAColliderDoesNotHitIt) {
    Place(Shape::Box, 0.f);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, 10.f, kAllLayers, hit));
}

TEST_F(PhysicsQueries, ASphereCastStartingInOverlapHitsAtZeroWhenMovingIntoIt) {
    for (Shape shape : kShapes) {
        SCOPED_TRACE(NameOf(shape));
        scene.Clear();
        const Placed placed = Place(shape, 0.f);
        // A sphere sunk 0.2 into the top of the shape.
        const Vec3 start(0, placed.topY + 0.3f, 0);
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast(start, 0.5f, {0, -1, 0}, 2.f, kAllLayers, hit));
        EXPECT_EQ(hit.collider, placed.collider);
        EXPECT_FLOAT_EQ(hit.distance, 0.f);
        EXPECT_GT(hit.normal.y, 0.9f);  // the way out is up
        // Moving away from it, or along its top, is not a hit.
        EXPECT_FALSE(Physics::SphereCast(start, 0.5f, {0, 1, 0}, 2.f, kAllLayers, hit));
    }
}

TEST_F(PhysicsQueries, AGroundProbeFromInsideTheCastersOwnCapsuleFindsTheFloor) {
    auto* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* body = Object("Player", {0, 0.08f, 0})->AddComponent<CharacterController>();
    body->SetCenter({0, 1, 0});  // the capsule's axis runs from 0.58 to 1.58
    for (const float start : {0.3f, 0.58f, 0.9f}) {
        SCOPED_TRACE(start);
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast({0, 0.08f + start, 0}, 0.3f, {0, -1, 0}, 2.f, kAllLayers, hit));
        EXPECT_EQ(hit.collider, floor);
    }
}

TEST_F(PhysicsQueries, CapsuleCastUsesTheWholeCapsule) {
    const Placed box = Place(Shape::Box, 0.f);
    RaycastHit hit;
    // A lying capsule whose end sphere is over the box while its centre is beside it.
    ASSERT_TRUE(Physics::CapsuleCast({0.5f, 5, 0}, {3.5f, 5, 0}, 0.25f, {0, -1, 0}, 10.f, kAllLayers, hit));
    EXPECT_EQ(hit.collider, box.collider);
    EXPECT_NEAR(hit.distance, 5.f - 0.5f - 0.25f, 2e-3f);
    EXPECT_FALSE(Physics::CapsuleCast({1.5f, 5, 0}, {3.5f, 5, 0}, 0.25f, {0, -1, 0}, 10.f, kAllLayers, hit));
}

TEST_F(PhysicsQueries, AllVariantsGiveOneHitPerColliderNearestFirst) {
    // Three boxes and a closed mesh along +X, and a trigger among them.
    std::vector<Collider*> row;
    for (float x : {6.f, 2.f, 4.f}) row.push_back(Box("Wall", {x, 0, 0}, {0.5f, 2, 2}));
    const Vec3 origin(0, 0.13f, 0.21f);  // clear of the mesh's triangle seams
    auto* mesh = Object("Mesh", {8, 0, 0})->AddComponent<MeshCollider>();
    mesh->SetParts({MeshColliderPart{}});  // a unit box: a ray crosses two of its faces
    auto* trigger = Box("Trigger", {3, 0, 0}, {0.5f, 2, 2}, true);

    const std::vector<RaycastHit> rays = Physics::RaycastAll(origin, {1, 0, 0}, 20.f);
    ASSERT_EQ(rays.size(), 4u);
    EXPECT_EQ(rays[0].collider, row[1]);
    EXPECT_EQ(rays[1].collider, row[2]);
    EXPECT_EQ(rays[2].collider, row[0]);
    EXPECT_EQ(rays[3].collider, mesh);
    EXPECT_NEAR(rays[0].distance, 1.75f, 1e-3f);
    EXPECT_NEAR(rays[3].distance, 7.5f, 1e-3f);
    EXPECT_EQ(Physics::RaycastAll(origin, {1, 0, 0}, 20.f, kAllLayers, /*includeTriggers=*/true).size(), 5u);

    const std::vector<RaycastHit> sweeps = Physics::SphereCastAll(origin, 0.25f, {1, 0, 0}, 20.f);
    ASSERT_EQ(sweeps.size(), 4u);
    EXPECT_EQ(sweeps[0].collider, row[1]);
    EXPECT_NEAR(sweeps[0].distance, 1.5f, 2e-3f);
    EXPECT_EQ(sweeps[3].collider, mesh);
    const auto withTrigger = Physics::SphereCastAll(origin, 0.25f, {1, 0, 0}, 20.f, kAllLayers, true);
    ASSERT_EQ(withTrigger.size(), 5u);
    EXPECT_EQ(withTrigger[1].collider, trigger);
}

TEST_F(PhysicsQueries, OverlapsListEachColliderOnceById) {
    auto* a = Box("A", {0, 0, 0}, {1, 1, 1});
    auto* b = Sphere("B", {0.8f, 0, 0}, 0.5f, false, kShapeLayer);
    auto* t = Box("T", {-0.8f, 0, 0}, {1, 1, 1}, true);
    auto* mesh = Object("Mesh", {0, 0.9f, 0})->AddComponent<MeshCollider>();
    mesh->SetParts({MeshColliderPart{}});
    Box("Far", {10, 0, 0}, {1, 1, 1});

    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.6f), (std::vector<Collider*>{a, b, mesh}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.6f, kAllLayers, true),
              (std::vector<Collider*>{a, b, t, mesh}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.6f, kShapeMask), (std::vector<Collider*>{b}));
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {0.6f, 0.1f, 0.1f}), (std::vector<Collider*>{a, b}));
    // Turned a quarter about Z, the long thin box reaches up into the mesh instead of sideways.
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {0.6f, 0.1f, 0.1f}, EulerToQuat({0, 0, 90})),
              (std::vector<Collider*>{a, mesh}));
    EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({20, 0, 0}, 0.1f));
}

TEST_F(PhysicsQueries, TheDefaultCastMaskSkipsIgnoreRaycast) {
    Box("Hidden", {0, 0, 0}, {1, 1, 1}, false, /*"Ignore Raycast"*/ 2);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.f, kAllLayers));
}

// -- Closest hits against a whole level ----------------------------------------------------------

/// The nearest hit of a cast found by trying every collider of the world, one by one, with the
/// same exact casts the world uses (Bullet's for meshes and capsule casts).
struct Nearest {
    Collider* collider = nullptr;
    float distance = std::numeric_limits<float>::infinity();
};

struct CastCase {
    Vec3 origin;
    Vec3 direction;  // unit
    float maxDistance;
    float radius;       // 0: a ray
    float capsuleHalf;  // > 0: a capsule cast, upright, its sphere centres this far above and below
    LayerMask mask;
    bool includeTriggers;
};

/// Distance to the hit of `cast` against `object` alone, or infinity.
float CastOne(const btCollisionObject& object, const CastCase& cast) {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    const Vec3 end = cast.origin + cast.direction * cast.maxDistance;
    if (cast.capsuleHalf > 0.f) {
        // The capsule as the query builds it from its two points (a start that just touches a
        // collider is decided by the last bit).
        const Vec3 half(0, cast.capsuleHalf, 0);
        btCapsuleShape capsule(cast.radius, glm::length((cast.origin + half) - (cast.origin - half)));
        btCollisionWorld::ClosestConvexResultCallback sink(detail::ToBt(cast.origin), detail::ToBt(end));
        btCollisionWorld::objectQuerySingle(&capsule, detail::Translation(cast.origin),
                                            detail::Translation(end), const_cast<btCollisionObject*>(&object),
                                            object.getCollisionShape(), object.getWorldTransform(), sink,
                                            0.f);
        return sink.hasHit() ? sink.m_closestHitFraction * cast.maxDistance : kNone;
    }
    detail::CastHit hit;
    switch (detail::CastAgainst(object, cast.origin, cast.direction, cast.maxDistance, cast.radius, hit)) {
        case detail::CastResult::Hit:
            return hit.distance;
        case detail::CastResult::Miss:
            return kNone;
        case detail::CastResult::Unsupported:
            break;
    }
    auto* target = const_cast<btCollisionObject*>(&object);
    if (cast.radius > 0.f) {
        btSphereShape sphere(cast.radius);
        btCollisionWorld::ClosestConvexResultCallback sink(detail::ToBt(cast.origin), detail::ToBt(end));
        btCollisionWorld::objectQuerySingle(&sphere, detail::Translation(cast.origin),
                                            detail::Translation(end), target, object.getCollisionShape(),
                                            object.getWorldTransform(), sink, 0.f);
        return sink.hasHit() ? sink.m_closestHitFraction * cast.maxDistance : kNone;
    }
    btCollisionWorld::ClosestRayResultCallback sink(detail::ToBt(cast.origin), detail::ToBt(end));
    sink.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btCollisionWorld::rayTestSingle(detail::Translation(cast.origin), detail::Translation(end), target,
                                    object.getCollisionShape(), object.getWorldTransform(), sink);
    return sink.hasHit() ? sink.m_closestHitFraction * cast.maxDistance : kNone;
}

class WholeLevelCasts : public PhysicsQueries {
protected:
    /// Every collider's own hit distance, by collider.
    std::vector<std::pair<Collider*, float>> Brute(const CastCase& cast) {
        std::vector<std::pair<Collider*, float>> out;
        const btCollisionObjectArray& objects = world().native().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            auto* c = static_cast<Collider*>(objects[i]->getUserPointer());
            if (!(Layers::Bit(c->layer()) & cast.mask) || (c->isTrigger() && !cast.includeTriggers)) continue;
            out.emplace_back(c, CastOne(*objects[i], cast));
        }
        return out;
    }
    bool Query(const CastCase& cast, RaycastHit& hit) {
        if (cast.capsuleHalf > 0.f)
            return Physics::CapsuleCast(
                cast.origin - Vec3(0, cast.capsuleHalf, 0), cast.origin + Vec3(0, cast.capsuleHalf, 0),
                cast.radius, cast.direction, cast.maxDistance, cast.mask, hit, cast.includeTriggers);
        if (cast.radius > 0.f)
            return Physics::SphereCast(cast.origin, cast.radius, cast.direction, cast.maxDistance, cast.mask,
                                       hit, cast.includeTriggers);
        return Physics::Raycast(cast.origin, cast.direction, cast.maxDistance, cast.mask, hit,
                                cast.includeTriggers);
    }
};

TEST_F(WholeLevelCasts, TheNearestHitThroughTheTreesIsTheNearestOfEveryCollider) {
    // A scattered level of every shape, turned every way, with triggers and two layers: most of it
    // settles in one batch (its still trees built in one go), a few more settle one by one later,
    // and some keep moving. Casts of every kind, long and short, some along the axes, some from
    // inside colliders, then the same after the movers moved, after some of the settled level
    // moved and some went away, and after those settled again.
    std::uint32_t state = 777u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    auto place = [&](int i) {
        const Vec3 at(next() * 60.f, next() * 12.f, next() * 60.f);
        const bool trigger = i % 5 == 0;
        const int layer = i % 3 == 0 ? kShapeLayer : 0;
        GameObject* go = Object("Level", at, layer);
        go->transform()->SetEulerAngles({next() * 360.f, next() * 360.f, next() * 360.f});
        Collider* c = nullptr;
        switch (i % 7) {
            case 0:
            case 1:
            case 2: {
                auto* box = go->AddComponent<BoxCollider>();
                box->SetSize({0.3f + next() * 6.f, 0.2f + next() * 2.f, 0.3f + next() * 6.f});
                c = box;
                break;
            }
            case 3:
            case 4: {
                auto* sphere = go->AddComponent<SphereCollider>();
                sphere->SetRadius(0.2f + next() * 2.f);
                c = sphere;
                break;
            }
            case 5:
                c = go->AddComponent<CapsuleCollider>();
                break;
            default: {
                auto* mesh = go->AddComponent<MeshCollider>();
                MeshColliderPart part;
                part.scale = {1.f + next() * 3.f, 1.f, 1.f + next() * 3.f};
                mesh->SetParts({part});
                c = mesh;
                break;
            }
        }
        c->SetIsTrigger(trigger);
        return c;
    };
    std::vector<Collider*> level;
    for (int i = 0; i < 240; ++i) level.push_back(place(i));
    // A rack of thin plates a quarter apart, made out of order: a cast along it meets many, the
    // nearest seldom first.
    for (int i = 0; i < 40; ++i)
        Box("Plate", {80.f + static_cast<float>(i * 17 % 40) * 0.25f, 5, 30}, {0.05f, 3, 3});
    for (std::int64_t i = 0; i <= PhysicsWorld::kSettleSteps; ++i) world().Step();
    for (int i = 240; i < 260; ++i) {
        place(i);
        for (int s = 0; s < 3; ++s) world().Step();
    }
    std::vector<Transform*> movers;
    for (int i = 260; i < 275; ++i) movers.push_back(place(i)->transform());
    for (std::int64_t i = 0; i <= PhysicsWorld::kSettleSteps; ++i) world().Step();

    const Vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const char* const rounds[] = {"settled", "after the movers moved",
                                  "after settled colliders moved or went", "after they settled again"};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(rounds[round]);
        int hits = 0;
        for (int k = 0; k < 600; ++k) {
            CastCase cast;
            cast.origin = Vec3(next() * 70.f - 5.f, next() * 16.f - 2.f, next() * 70.f - 5.f);
            cast.direction = k % 4 == 0 ? axes[k / 4 % 6]
                                        : glm::normalize(Vec3(next() - 0.5f, next() - 0.5f, next() - 0.5f));
            cast.maxDistance = k % 3 == 0 ? 2.f + next() * 4.f : 10.f + next() * 50.f;
            if (k % 4 == 1) {  // along the rack, from inside it or from its ends
                cast.origin = Vec3(78.f + next() * 14.f, 4.f + next() * 2.f, 29.f + next() * 2.f);
                cast.direction = glm::normalize(Vec3(next() < 0.5f ? -1.f : 1.f, next() * 0.2f - 0.1f, 0.f));
                cast.maxDistance = 1.f + next() * 12.f;
            }
            const int kind = k % 3;  // ray, sphere, capsule
            cast.radius = kind == 0 ? 0.f : 0.1f + next() * 0.6f;
            cast.capsuleHalf = kind == 2 ? 0.2f + next() * 0.8f : 0.f;
            if (kind == 2) {
                const Vec3 half(0, cast.capsuleHalf, 0);
                cast.origin = ((cast.origin - half) + (cast.origin + half)) * 0.5f;
            }
            cast.mask = k % 5 == 0 ? kShapeMask : kAllLayers;
            cast.includeTriggers = k % 2 == 0;
            RaycastHit hit;
            const bool found = Query(cast, hit);
            const auto each = Brute(cast);
            float nearest = std::numeric_limits<float>::infinity();
            for (const auto& [c, d] : each) nearest = std::min(nearest, d);
            SCOPED_TRACE("cast " + std::to_string(k) + " kind " + std::to_string(kind));
            ASSERT_EQ(found, std::isfinite(nearest));
            if (!found) continue;
            ++hits;
            const float tolerance = 1e-4f * std::max(1.f, nearest);
            EXPECT_NEAR(hit.distance, nearest, tolerance);
            // The collider reported is one at that distance (two may touch at the same moment).
            const auto reported = std::find_if(each.begin(), each.end(),
                                               [&](const auto& e) { return e.first == hit.collider; });
            ASSERT_NE(reported, each.end());
            EXPECT_NEAR(reported->second, nearest, tolerance);
        }
        EXPECT_GT(hits, 150);  // the level is dense enough that the table means something
        if (round == 0) {
            for (Transform* t : movers)
                t->SetPosition(t->position() + Vec3(next() * 4.f - 2.f, 0.f, next() * 4.f - 2.f));
        } else if (round == 1) {
            for (int i = 0; i < 240; i += 12) {
                level[i]->transform()->SetPosition(level[i]->transform()->position() + Vec3(0.f, 3.f, 0.f));
                Object::Destroy(level[i + 5]->gameObject());
            }
            scene.FlushDestroys();
        } else {
            for (std::int64_t i = 0; i <= PhysicsWorld::kSettleSteps; ++i) world().Step();
        }
    }
}

}  // namespace
}  // namespace engine::test
