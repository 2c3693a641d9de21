// The world keeps up with transforms and component state, also mid-frame.
#include <algorithm>
#include <cstdint>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

using PhysicsSync = PhysicsTest;

/// Distance straight down from (x, 10, z) to the first solid, or -1.
float DropDistance(float x, float z = 0.f) {
    RaycastHit hit;
    return Physics::Raycast({x, 10, z}, {0, -1, 0}, 20.f, kAllLayers, hit) ? hit.distance : -1.f;
}

/// Moves its object every Update and casts a ray right after.
struct MoveThenCast : Component {
    float seenDistance = -2.f;
    void Update() {
        transform()->SetPosition({0, 3, 0});
        seenDistance = DropDistance(0.f);
    }
};

TEST_F(PhysicsSync, AQueryInUpdateRightAfterAMoveSeesTheNewPosition) {
    GameObject* go = Object("Crate", {50, 0, 0});
    go->AddComponent<BoxCollider>();
    auto* mover = go->AddComponent<MoveThenCast>();
    Frames(1);
    EXPECT_NEAR(mover->seenDistance, 6.5f, 1e-3f);
}

TEST_F(PhysicsSync, ParentsCarryTheirChildrenAndScaleThem) {
    GameObject* parent = Object("Parent", {0, 0, 0});
    GameObject* child = scene.CreateGameObject("Child", parent->transform());
    child->transform()->SetLocalPosition({0, 1, 0});
    auto* box = child->AddComponent<BoxCollider>();
    EXPECT_NEAR(DropDistance(0), 8.5f, 1e-3f);

    parent->transform()->SetPosition({4, 0, 0});
    EXPECT_NEAR(DropDistance(0), -1.f, 1e-3f);
    EXPECT_NEAR(DropDistance(4), 8.5f, 1e-3f);

    // Scale through the parent: lossy scale 2 doubles the child's offset and its box.
    parent->transform()->SetLocalScale({2, 2, 2});
    EXPECT_NEAR(DropDistance(4), 10.f - 3.f, 1e-3f);
    EXPECT_NEAR(DropDistance(4.9f), 7.f, 1e-3f);  // the box is 2 wide now

    // Centre offsets scale too.
    box->SetCenter({0, 1, 0});
    EXPECT_NEAR(DropDistance(4), 10.f - 5.f, 1e-3f);

    // Re-parenting that keeps the world pose keeps the collider where it is.
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(DropDistance(4), 5.f, 1e-3f);
    parent->transform()->SetPosition({-20, 0, 0});
    EXPECT_NEAR(DropDistance(4), 5.f, 1e-3f);
}

TEST_F(PhysicsSync, EveryColliderOnAnObjectFollowsIt) {
    auto* box = Box("Crate", {0, 0, 0}, {1, 1, 1});
    auto* zone = box->gameObject()->AddComponent<SphereCollider>();
    zone->SetRadius(2.f);
    zone->SetIsTrigger(true);
    box->transform()->SetPosition({7, 0, 0});
    EXPECT_NEAR(DropDistance(7), 9.5f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({8.5f, 10, 0}, {0, -1, 0}, 20.f, kAllLayers, hit, /*includeTriggers=*/true));
    EXPECT_EQ(hit.collider, zone);
    EXPECT_EQ(Physics::OverlapSphere({7, 0, 0}, 0.1f, kAllLayers, true).size(), 2u);
}

TEST_F(PhysicsSync, RotationTurnsTheBox) {
    auto* box = Box("Plank", {0, 0, 0}, {4, 0.2f, 1});
    EXPECT_NEAR(DropDistance(1.5f), 9.9f, 1e-3f);
    box->transform()->SetEulerAngles({0, 90, 0});  // now 1 wide in x, 4 long in z
    EXPECT_EQ(DropDistance(1.5f), -1.f);
    EXPECT_NEAR(DropDistance(0, 1.5f), 9.9f, 1e-3f);
    box->transform()->SetEulerAngles({0, 0, 45});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.f, kAllLayers, hit));
    EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-3f);
}

TEST_F(PhysicsSync, ATurnedColliderSlidAroundAndSettledIsFoundWhereItIs) {
    // A plank turned to lie along z, with its box off the object's centre or not, slides along x
    // (the move keeps its rotation), settles among the still colliders, slides again and turns back.
    for (const Vec3 center : {Vec3(0.f), Vec3(1.5f, 0.f, 0.f)}) {
        SCOPED_TRACE(center.x);
        scene.Clear();
        auto* plank = Box("Plank", {0, 0, 0}, {4, 0.2f, 1});
        plank->SetCenter(center);
        plank->transform()->SetEulerAngles({0, 90, 0});  // 1 wide in x, 4 long in z; centre to -z
        const float z = -center.x;
        EXPECT_NEAR(DropDistance(0, z + 1.5f), 9.9f, 1e-3f);
        for (const float x : {2.f, 5.f, 9.f}) {
            plank->transform()->SetPosition({x, 0, 0});
            EXPECT_NEAR(DropDistance(x, z + 1.5f), 9.9f, 1e-3f) << x;
            EXPECT_EQ(DropDistance(x + 1.f, z), -1.f) << x;
            EXPECT_EQ(DropDistance(x - 3.f, z), -1.f) << x;  // nothing left behind
        }
        for (std::int64_t i = 0; i <= PhysicsWorld::kSettleSteps; ++i) world().Step();
        EXPECT_NEAR(DropDistance(9, z - 1.5f), 9.9f, 1e-3f);
        plank->transform()->SetPosition({12, 0, 0});
        EXPECT_NEAR(DropDistance(12, z - 1.5f), 9.9f, 1e-3f);
        EXPECT_EQ(DropDistance(9, z), -1.f);
        plank->transform()->SetEulerAngles({0, 0, 0});  // back along x
        EXPECT_NEAR(DropDistance(12 + center.x + 1.5f, 0), 9.9f, 1e-3f);
        EXPECT_EQ(DropDistance(12, z - 1.5f), -1.f);
    }
}

TEST_F(PhysicsSync, ALoadedLevelThatSettlesAtOnceIsFoundBoxByBoxAndItsBoxesStillMove) {
    // 400 boxes settle in one step and the still tree is built in one go: on a grid (the
    // top-down tree is kept), and scattered thinly at random with random sizes (it is filled
    // again shuffled).
    for (const bool scattered : {false, true}) {
        SCOPED_TRACE(scattered ? "scattered" : "grid");
        scene.Clear();
        std::vector<BoxCollider*> boxes;
        std::uint32_t state = 12345u;
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 400; ++i) {
            const Vec3 at =
                scattered ? Vec3(next() * 300.f, next() * 6.f, next() * 300.f)
                          : Vec3(static_cast<float>(i % 20) * 3.f, 0.f, static_cast<float>(i / 20) * 3.f);
            const Vec3 size = scattered ? Vec3(0.5f + next() * 3.f, 0.5f + next(), 0.5f + next() * 3.f)
                                        : Vec3(2.8f, 0.5f, 2.8f);
            boxes.push_back(Box("Box", at, size));
        }
        for (std::int64_t i = 0; i <= PhysicsWorld::kSettleSteps; ++i) world().Step();
        auto found = [](BoxCollider* box, Vec3 at) {
            const std::vector<Collider*> hits = Physics::OverlapSphere(at, 0.05f);
            return std::find(hits.begin(), hits.end(), box) != hits.end();
        };
        int missing = 0;
        for (BoxCollider* box : boxes) missing += !found(box, box->transform()->position());
        EXPECT_EQ(missing, 0);
        for (int i = 0; i < 400; i += 37) {
            const Vec3 from = boxes[i]->transform()->position();
            boxes[i]->transform()->SetPosition(from + Vec3(0, 50, 0));
            EXPECT_TRUE(found(boxes[i], from + Vec3(0, 50, 0))) << i;
            EXPECT_FALSE(found(boxes[i], from)) << i;
            boxes[i]->SetEnabled(false);
            EXPECT_FALSE(found(boxes[i], from + Vec3(0, 50, 0))) << i;
        }
    }
}

TEST_F(PhysicsSync, EnablingDisablingActivatingAndDestroying) {
    auto* box = Box("Crate", {0, 0, 0}, {1, 1, 1});
    GameObject* go = box->gameObject();
    EXPECT_TRUE(box->IsInWorld());

    box->SetEnabled(false);
    EXPECT_EQ(DropDistance(0), -1.f);
    box->transform()->SetPosition({0, 2, 0});  // moved while out of the world
    box->SetEnabled(true);
    EXPECT_NEAR(DropDistance(0), 7.5f, 1e-3f);

    go->SetActive(false);
    EXPECT_FALSE(box->IsInWorld());
    EXPECT_EQ(DropDistance(0), -1.f);
    go->SetActive(true);
    EXPECT_NEAR(DropDistance(0), 7.5f, 1e-3f);

    // A destroy is carried out at the end of the frame; until then the collider is still there.
    const size_t before = world().colliderCount();
    Object::Destroy(go);
    EXPECT_NEAR(DropDistance(0), 7.5f, 1e-3f);
    scene.FlushDestroys();
    EXPECT_EQ(DropDistance(0), -1.f);
    EXPECT_EQ(world().colliderCount(), before - 1);
}

TEST_F(PhysicsSync, ParentDeactivationTakesChildCollidersOut) {
    GameObject* parent = Object("Land", {0, 0, 0});
    GameObject* child = scene.CreateGameObject("Floor", parent->transform());
    child->AddComponent<BoxCollider>();
    parent->SetActive(false);
    EXPECT_EQ(DropDistance(0), -1.f);
    parent->transform()->SetPosition({0, 4, 0});
    parent->SetActive(true);
    EXPECT_NEAR(DropDistance(0), 5.5f, 1e-3f);
}

TEST_F(PhysicsSync, AZeroScaleQuietlyTakesTheColliderOutUntilItGrowsBack) {
    ErrorCapture errors;
    auto* box = Box("PopIn", {0, 0, 0}, {1, 1, 1});
    box->transform()->SetLocalScale({0, 0, 0});
    EXPECT_EQ(DropDistance(0), -1.f);
    EXPECT_FALSE(box->IsInWorld());
    box->transform()->SetLocalScale({1, 1, 1});
    EXPECT_NEAR(DropDistance(0), 9.5f, 1e-3f);
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(PhysicsSync, SettingsAndLayerChangesAreSeenByTheNextQuery) {
    auto* sphere = Sphere("Ball", {0, 0, 0}, 0.5f);
    sphere->SetRadius(2.f);
    EXPECT_NEAR(DropDistance(0), 8.f, 1e-3f);
    sphere->SetCenter({0, 1, 0});
    EXPECT_NEAR(DropDistance(0), 7.f, 1e-3f);
    sphere->SetIsTrigger(true);
    EXPECT_EQ(DropDistance(0), -1.f);
    sphere->SetIsTrigger(false);
    sphere->gameObject()->SetLayer(5);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.f, ~(1u << 5), hit));
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.f, 1u << 5, hit));
}

TEST_F(PhysicsSync, CapsuleDirectionAndMeshScale) {
    auto* capsule = Object("Log", {0, 0, 0})->AddComponent<CapsuleCollider>();
    capsule->SetDirection(CapsuleDirection::X);
    EXPECT_NEAR(DropDistance(0.5f), 9.5f, 1e-3f);  // lying along X: its cap sphere sits at x = 0.5
    EXPECT_NEAR(DropDistance(0.9f), 9.7f, 1e-3f);
    EXPECT_EQ(DropDistance(0, 0.9f), -1.f);

    auto* mesh = Object("Ramp", {10, 0, 0})->AddComponent<MeshCollider>();
    MeshColliderPart wedge;
    wedge.shape = MeshPartShape::Wedge;
    mesh->SetParts({wedge});
    EXPECT_NEAR(DropDistance(10, 0.25f), 10.f - 0.25f, 1e-3f);  // three quarters up the ramp
    mesh->transform()->SetLocalScale({1, 4, 1});
    EXPECT_NEAR(DropDistance(10, 0.25f), 10.f - 1.f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
