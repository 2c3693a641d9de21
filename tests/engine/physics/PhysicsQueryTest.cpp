// Rays, shape casts and overlaps against each shape, with masks and with triggers in and out.
#include <cmath>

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

}  // namespace
}  // namespace engine::test
