// Bad input is refused with a logged error naming what was wrong, and the world keeps working.
#include <limits>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

// Feeds NaN, infinite, oversized, zero and negative values to the physics queries, collider
// setters, transforms and character controller, and calls a step from within a step. The shared
// fixture puts one unit box at the origin, and an error capture opened before the bad calls
// collects what they log. Tests then check the return values or stored settings, the number or
// wording of the logged lines, and finish with a known good ray and a step. That last check relies
// on nothing else solid standing in the column above the box, so additional objects are placed
// well off to the side or made triggers.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class PhysicsBadInput : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
    }
    /// The world still answers a plain query correctly.
    void ExpectWorldWorks() {
        // The box's top face is at y = 0.5, so a ray falling from y = 5 travels 4.5. A failed
        // ASSERT here leaves only this helper, skipping its step; the calling test carries on.
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.f, kAllLayers, hit));
        EXPECT_EQ(hit.collider, crate);
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
        world().Step();
    }
    // The ray comes before the step, so the crate must already be gone for a query made straight
    // after the bad transform. The count of 0 holds only in tests where the crate is the sole
    // collider.
    void ExpectWorldWorksWithoutCrate() {
        EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.f, kAllLayers));
        world().Step();
        EXPECT_EQ(world().colliderCount(), 0u);
        EXPECT_FALSE(crate->IsInWorld());
    }
    BoxCollider* crate = nullptr;
};

TEST_F(PhysicsBadInput, QueriesRefuseBadArguments) {
    struct Case {
        const char* name;
        Vec3 origin, direction;
        float distance, radius;
        const char* expected;
    };
    // Each row spoils a single argument, so the name expected in the log is unambiguous. The 2e6
    // rows are finite and are refused for their size alone.
    const Case cases[] = {
        {"NaN origin", {kNaN, 0, 0}, {0, -1, 0}, 10, 0.5f, "origin"},
        {"infinite origin", {0, kInf, 0}, {0, -1, 0}, 10, 0.5f, "origin"},
        {"far origin", {0, 2e6f, 0}, {0, -1, 0}, 10, 0.5f, "origin"},
        {"zero direction", {0, 5, 0}, {0, 0, 0}, 10, 0.5f, "direction"},
        {"NaN direction", {0, 5, 0}, {0, kNaN, 0}, 10, 0.5f, "direction"},
        {"infinite direction", {0, 5, 0}, {0, -kInf, 0}, 10, 0.5f, "direction"},
        {"negative distance", {0, 5, 0}, {0, -1, 0}, -1, 0.5f, "maxDistance"},
        {"NaN distance", {0, 5, 0}, {0, -1, 0}, kNaN, 0.5f, "maxDistance"},
        {"absurd distance", {0, 5, 0}, {0, -1, 0}, 2e6f, 0.5f, "maxDistance"},
        {"infinite distance", {0, 5, 0}, {0, -1, 0}, kInf, 0.5f, "maxDistance"},
        {"zero radius", {0, 5, 0}, {0, -1, 0}, 10, 0.f, "radius"},
        {"negative radius", {0, 5, 0}, {0, -1, 0}, 10, -1.f, "radius"},
        {"NaN radius", {0, 5, 0}, {0, -1, 0}, 10, kNaN, "radius"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorCapture errors;
        RaycastHit hit;
        // Despite the name, true means the rays are tested as well as the sweeps. A ray takes no
        // radius, so in the radius rows it would be a valid call and hit the crate.
        const bool rayOnly = std::string(c.expected) != "radius";
        if (rayOnly) {
            EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, c.distance, kAllLayers, hit));
            EXPECT_TRUE(Physics::RaycastAll(c.origin, c.direction, c.distance).empty());
        }
        EXPECT_FALSE(Physics::SphereCast(c.origin, c.radius, c.direction, c.distance, kAllLayers, hit));
        EXPECT_TRUE(Physics::SphereCastAll(c.origin, c.radius, c.direction, c.distance).empty());
        EXPECT_FALSE(Physics::CapsuleCast(c.origin, c.origin + Vec3(1, 0, 0), c.radius, c.direction,
                                          c.distance, kAllLayers, hit));
        EXPECT_EQ(hit.collider, nullptr);
        // Must be an ASSERT: the next line calls front(), which is undefined on an empty vector.
        ASSERT_FALSE(errors.lines.empty());
        EXPECT_TRUE(errors.Contains(c.expected)) << errors.lines.front();
        EXPECT_TRUE(errors.Contains("Physics.SphereCast"));
        ExpectWorldWorks();
    }
}

TEST_F(PhysicsBadInput, OverlapsRefuseBadArguments) {
    ErrorCapture errors;
    EXPECT_TRUE(Physics::OverlapSphere({kNaN, 0, 0}, 1.f).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.f).empty());
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {0, 1, 1}).empty());
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, Quat(kNaN, 0, 0, 0)).empty());
    // One line per refused call, counted before the valid overlap below.
    EXPECT_EQ(errors.lines.size(), 4u);
    EXPECT_TRUE(errors.Contains("Physics.OverlapBox: halfExtents"));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f).size(), 1u);
    ExpectWorldWorks();
}

TEST_F(PhysicsBadInput, ColliderSettingsRefuseBadSizesNamingTheObject) {
    ErrorCapture errors;
    crate->SetSize({0, 1, 1});
    crate->SetSize({1, -1, 1});
    crate->SetSize({1, 1, kNaN});
    crate->SetCenter({kInf, 0, 0});
    // A refused setter leaves the whole earlier value in place; the good components of a bad
    // vector are not applied either.
    EXPECT_EQ(crate->size(), Vec3(1, 1, 1));
    EXPECT_EQ(crate->center(), Vec3(0, 0, 0));
    ASSERT_EQ(errors.lines.size(), 4u);
    EXPECT_TRUE(errors.Contains("BoxCollider on 'Crate': size (0, 1, 1) refused"));

    auto* ball = Sphere("Ball", {5, 0, 0}, 0.5f);
    ball->SetRadius(0.f);
    ball->SetRadius(-2.f);
    EXPECT_EQ(ball->radius(), 0.5f);
    auto* capsule = Object("Pill", {9, 0, 0})->AddComponent<CapsuleCollider>();
    capsule->SetHeight(kNaN);
    capsule->SetRadius(-1.f);
    // No enumerator is meant here: an out-of-range direction has to be refused like a bad number,
    // leaving Y.
    capsule->SetDirection(static_cast<CapsuleDirection>(7));
    EXPECT_EQ(capsule->height(), 2.f);
    EXPECT_EQ(capsule->direction(), CapsuleDirection::Y);
    auto* mesh = Object("Rock", {-9, 0, 0})->AddComponent<MeshCollider>();
    mesh->SetTriangles({});
    mesh->SetTriangles({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}});  // no area
    mesh->SetTriangles({{{0, 0, 0}, {kNaN, 0, 0}, {0, 0, 1}}});
    MeshColliderPart flat;
    flat.scale = {1, 0, 1};
    mesh->SetParts({flat});
    // With all four shapes refused the mesh has no geometry, and so it never enters the world.
    EXPECT_TRUE(mesh->triangles().empty());
    EXPECT_FALSE(mesh->IsInWorld());
    EXPECT_TRUE(errors.Contains("MeshCollider on 'Rock'"));
    EXPECT_TRUE(errors.Contains("SphereCollider on 'Ball'"));
    EXPECT_TRUE(errors.Contains("CapsuleCollider on 'Pill'"));
    // Box 4, sphere 2, capsule 3 and mesh 4: 13 refusals, one line each.
    EXPECT_EQ(errors.lines.size(), 4u + 2u + 3u + 4u);
    ExpectWorldWorks();
}

TEST_F(PhysicsBadInput, ABadTransformTakesTheColliderOutOnceAndItComesBack) {
    ErrorCapture errors;
    crate->transform()->SetPosition({kNaN, 0, 0});
    ExpectWorldWorksWithoutCrate();
    crate->transform()->SetPosition({0, kInf, 0});  // still bad: not logged again
    crate->transform()->SetPosition({3e6f, 0, 0});
    // Gives the world a chance to notice the later bad positions before the lines are counted;
    // still only the first was logged.
    world().Step();
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(errors.Contains("BoxCollider on 'Crate': position"));
    // A valid position is all it takes to bring the crate back; nothing re-adds it by hand.
    crate->transform()->SetPosition({0, 0, 0});
    ExpectWorldWorks();
}

TEST_F(PhysicsBadInput, ControllerRefusesBadMovesAndSettingsNamingTheObject) {
    auto* body = Object("Hero", {5, 0, 0})->AddComponent<CharacterController>();
    ErrorCapture errors;
    const Vec3 start = body->transform()->position();
    EXPECT_EQ(body->Move({kNaN, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(body->Move({0, -kInf, 0}), CollisionFlags::None);
    EXPECT_EQ(body->Move({0, 0, 2e6f}), CollisionFlags::None);
    EXPECT_EQ(body->transform()->position(), start);
    body->SetRadius(0.f);
    body->SetHeight(-1.f);
    // Positive and finite, but refused against the current radius, which is still 0.5 because the
    // zero radius above was turned down.
    body->SetSkinWidth(0.6f);  // wider than the radius
    body->SetSlopeLimit(120.f);
    body->SetStepOffset(-0.1f);
    EXPECT_EQ(body->radius(), 0.5f);
    EXPECT_EQ(body->slopeLimit(), 45.f);
    // Three moves and five settings, one line each.
    EXPECT_EQ(errors.lines.size(), 8u);
    EXPECT_TRUE(errors.Contains("CharacterController on 'Hero': Move (nan, 0, 0) refused"));
    EXPECT_TRUE(errors.Contains("CharacterController on 'Hero': slopeLimit 120 refused"));
    // A valid move after the refusals still works: 5 + 0.5 = 5.5.
    body->Move({0.5f, 0, 0});
    EXPECT_NEAR(body->transform()->position().x, 5.5f, 1e-3f);
    ExpectWorldWorks();
}

TEST_F(PhysicsBadInput, StepFromInsideACallbackIsRefused) {
    struct Restepper : Component {
        void OnTriggerEnter(Collider&) override { PhysicsWorld::Get().Step(); }
    };
    // The 3-unit trigger encloses the crate, so the first step reports an overlap and the callback
    // calls Step again while that step is running. The closing ray still measures 4.5, not 3.5 to
    // the zone's top, because triggers are left out by default.
    auto* zone = Box("Zone", {0, 0, 0}, {3, 3, 3}, true);
    zone->gameObject()->AddComponent<Restepper>();
    ErrorCapture errors;
    world().Step();
    EXPECT_TRUE(errors.Contains("Step called from inside a physics step"));
    ExpectWorldWorks();
}

}  // namespace
}  // namespace engine::test
