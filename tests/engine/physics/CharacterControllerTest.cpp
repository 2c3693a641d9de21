// The character controller against real Bullet geometry: floors, walls, corners, steps, slopes,
// thin floors at speed, moving platforms, and the disabled state.
#include <cmath>

#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

class PhysicsController : public PhysicsTest {
protected:
    static constexpr float kDt = 1.f / 60.f;
    // Resting feet height over a floor at y = 0: the skin width and the sweeps' small back-off.
    static constexpr float kRestFeet = 0.08f;

    void SetUp() override {
        PhysicsTest::SetUp();
        body = Object("Player", {0, kRestFeet, 0})->AddComponent<CharacterController>();
        body->gameObject()->SetTag("Player");
        body->SetCenter({0, 1, 0});  // the transform is at the feet
    }
    BoxCollider* Floor(float topY = 0.f, float thickness = 1.f) {
        return Box("Floor", {0, topY - thickness * 0.5f, 0}, {200, thickness, 200});
    }
    Vec3 Feet() const { return body->transform()->position(); }

    /// Moves like a game character for `frames` frames: horizontal `velocity`, gravity 20, pressed
    /// onto the ground at -1 while grounded.
    void Walk(Vec3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            verticalSpeed = body->isGrounded() ? -1.f : verticalSpeed - 20.f * kDt;
            body->Move({velocity.x * kDt, verticalSpeed * kDt, velocity.z * kDt});
        }
    }

    CharacterController* body = nullptr;
    float verticalSpeed = 0.f;
};

TEST_F(PhysicsController, WalksAlongAFloor) {
    Floor();
    Walk({5, 0, 0}, 60);
    EXPECT_NEAR(Feet().x, 5.f, 1e-3f);
    EXPECT_NEAR(Feet().y, kRestFeet, 0.005f);
    EXPECT_TRUE(body->isGrounded());
    EXPECT_EQ(body->collisionFlags(), CollisionFlags::Below);
}

TEST_F(PhysicsController, WalksOnAMeshFloor) {
    auto* mesh = Object("MeshFloor", {0, -0.5f, 0})->AddComponent<MeshCollider>();
    MeshColliderPart slab;
    slab.scale = {40, 1, 40};
    mesh->SetParts({slab});
    Walk({5, 0, 2}, 60);
    EXPECT_NEAR(Feet().x, 5.f, 1e-3f);
    EXPECT_NEAR(Feet().y, kRestFeet, 0.005f);
    EXPECT_TRUE(body->isGrounded());
}

TEST_F(PhysicsController, SlidesAlongAWall) {
    Floor();
    auto* wall = Box("Wall", {3, 1, 0}, {1, 2, 40});
    std::vector<ControllerColliderHit> hits;
    auto subscription =
        body->OnControllerColliderHit.Subscribe([&](const ControllerColliderHit& h) { hits.push_back(h); });
    Walk({4, 0, 3}, 60);
    EXPECT_NEAR(Feet().x, 2.5f - 0.5f - 0.08f, 0.005f);
    EXPECT_NEAR(Feet().z, 3.f, 1e-3f);
    EXPECT_TRUE(HasFlags(body->collisionFlags(), CollisionFlags::Sides));
    // The game hears what the character ran into.
    auto wallHit = std::find_if(hits.begin(), hits.end(), [&](auto& h) { return h.collider == wall; });
    ASSERT_NE(wallHit, hits.end());
    EXPECT_NEAR(wallHit->normal.x, -1.f, 1e-3f);
    EXPECT_NEAR(wallHit->point.x, 2.5f, 1e-3f);
    EXPECT_EQ(wallHit->controller, body);
}

TEST_F(PhysicsController, StopsInACornerWithoutJitter) {
    Floor();
    Box("WallX", {3, 1, 0}, {1, 2, 40});
    Box("WallZ", {0, 1, 3}, {40, 2, 1});
    Walk({3, 0, 3}, 90);
    const Vec3 settled = Feet();
    EXPECT_NEAR(settled.x, 1.92f, 0.005f);
    EXPECT_NEAR(settled.z, 1.92f, 0.005f);
    for (int i = 0; i < 30; ++i) {
        Walk({3, 0, 3}, 1);
        EXPECT_LT(glm::length(Feet() - settled), 1e-3f);
    }
}

TEST_F(PhysicsController, ClimbsStepsUpToTheStepOffsetAndNotAbove) {
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case c : {Case{0.1f, true}, Case{0.2f, true}, Case{0.29f, true}, Case{0.31f, false},
                         Case{0.4f, false}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.height);
        scene.Clear();
        SetUp();
        Floor();
        Box("Step", {5, c.height * 0.5f, 0}, {6, c.height, 6});  // its face at x = 2
        Walk({4, 0, 0}, 90);
        if (c.climbs) {
            EXPECT_GT(Feet().x, 4.f);
            EXPECT_NEAR(Feet().y, c.height + kRestFeet, 0.005f);
            EXPECT_TRUE(body->isGrounded());
        } else {
            // Stopped at the step: against its top edge while that is below the centre of the
            // capsule's lower sphere (radius + skin), against its face above that. (Bullet rounds
            // box edges by a few centimetres, hence the tolerance.)
            const float sphereY = 0.5f + 0.082f, r = 0.58f;
            const float reach =
                c.height < sphereY ? std::sqrt(r * r - (sphereY - c.height) * (sphereY - c.height)) : r;
            EXPECT_NEAR(Feet().x, 2.f - reach, 0.01f);
            EXPECT_NEAR(Feet().y, kRestFeet, 0.005f);
        }
    }
}

TEST_F(PhysicsController, StopsOnSlopesSteeperThanTheLimit) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{20.f, true}, Case{40.f, true}, Case{50.f, false}, Case{65.f, false}}) {
        SCOPED_TRACE(c.degrees);
        scene.Clear();
        SetUp();
        Floor();
        // A ramp whose top face rises from the floor at x = 1 toward +x.
        const float a = c.degrees * kDeg2Rad;
        const Vec3 along(std::cos(a), std::sin(a), 0), normal(-std::sin(a), std::cos(a), 0);
        auto* ramp = Box("Ramp", Vec3(1, 0, 0) + along * 6.f - normal * 0.25f, {12, 0.5f, 8});
        ramp->transform()->SetEulerAngles({0, 0, c.degrees});
        Walk({3, 0, 0}, 120);
        if (c.climbs) {
            EXPECT_GT(Feet().y, 1.f);
            // Resting on the ramp: the capsule's lower sphere (radius + skin) touches its face.
            const Vec3 sphere = Feet() + Vec3(0, 0.5f, 0);
            EXPECT_NEAR(glm::dot(sphere - Vec3(1, 0, 0), normal), 0.58f, 0.01f);
        } else {
            EXPECT_LT(Feet().x, 1.f);
            EXPECT_NEAR(Feet().y, kRestFeet, 0.01f);
        }
    }
}

TEST_F(PhysicsController, WalksUpAMeshRamp) {
    Floor();
    auto* ramp = Object("Ramp", {0, 0, 4})->AddComponent<MeshCollider>();
    MeshColliderPart wedge;  // rises toward +Z: 1 up over 2 along, about 27 degrees
    wedge.shape = MeshPartShape::Wedge;
    wedge.position = {0, 0.5f, 0};
    wedge.scale = {4, 1, 2};
    ramp->SetParts({wedge});
    Walk({0, 0, 3}, 80);
    EXPECT_NEAR(Feet().z, 4.f, 0.02f);  // half way up
    EXPECT_GT(Feet().y, 0.4f);
    // On the ramp's face (y = (z - 3) / 2): the lower sphere, radius + skin, touches it.
    const Vec3 n = glm::normalize(Vec3(0, 2, -1));
    EXPECT_NEAR(glm::dot(Feet() + Vec3(0, 0.5f, 0) - Vec3(0, 0, 3), n), 0.58f, 0.01f);
    EXPECT_TRUE(body->isGrounded());
}

TEST_F(PhysicsController, LandsFromFastFallsOnAThinFloorWithoutTunnelling) {
    struct Case {
        float speed;  // units per second
        float hz;     // moves per second
    };
    for (const Case c : {Case{50.f, 50.f}, Case{50.f, 60.f}, Case{120.f, 50.f}}) {
        SCOPED_TRACE(Format("{} u/s at {} Hz", c.speed, c.hz));
        scene.Clear();
        SetUp();
        Floor(0.05f, 0.1f);  // a 0.1 plate, top at 0.05
        body->transform()->SetPosition({0, 40, 0});
        bool landed = false;
        for (int i = 0; i < 200 && !landed; ++i)
            landed = HasFlags(body->Move({0, -c.speed / c.hz, 0}), CollisionFlags::Below);
        EXPECT_TRUE(landed);
        EXPECT_NEAR(Feet().y, 0.05f + kRestFeet, 0.005f);
        for (int i = 0; i < 10; ++i) body->Move({0, -c.speed / c.hz, 0});  // keeps pressing: stays on top
        EXPECT_NEAR(Feet().y, 0.05f + kRestFeet, 0.005f);
    }
}

TEST_F(PhysicsController, RidesAPlatformItIsParentedTo) {
    auto* platform = Box("Platform", {0, 5, 0}, {4, 0.5f, 4});
    body->transform()->SetPosition({1, 5.25f + kRestFeet, 0.5f});  // off the centre: turns with it
    body->transform()->SetParent(platform->transform());
    const Vec3 local = body->transform()->localPosition();
    for (int i = 0; i < 120; ++i) {
        // The platform goes round, up and down; the character only presses down each frame.
        const float t = static_cast<float>(i) * kDt;
        platform->transform()->SetPosition({3 * std::sin(t * 2), 5 + 2 * std::sin(t * 3), 0});
        platform->transform()->SetEulerAngles({0, t * 45, 0});
        body->Move({0, -kDt, 0});
        ASSERT_TRUE(body->isGrounded()) << "frame " << i;
    }
    EXPECT_LT(glm::length(body->transform()->localPosition() - local), 0.01f);
    // Walking on it is relative to where it took the character.
    const Vec3 before = Feet();
    body->Move({0.5f, -kDt, 0});
    EXPECT_NEAR(Feet().x - before.x, 0.5f, 1e-3f);
}

TEST_F(PhysicsController, RisesWithALiftThatPushesIntoIt) {
    // Not parented: a lift rising into the capsule pushes it up at the next move.
    auto* lift = Box("Lift", {0, -0.25f, 0}, {4, 0.5f, 4});
    for (int i = 0; i < 60; ++i) {
        lift->transform()->Translate({0, 2 * kDt, 0});
        body->Move({0, -kDt, 0});
    }
    EXPECT_NEAR(Feet().y, 2.f + kRestFeet, 0.01f);
    EXPECT_TRUE(body->isGrounded());
}

TEST_F(PhysicsController, ADisabledControllerTeleportsAndNeitherMovesNorCollides) {
    Floor();
    auto* wall = Box("Wall", {3, 1, 0}, {1, 2, 4});
    body->SetEnabled(false);
    body->transform()->SetPosition({3, 0.5f, 0});  // inside the wall
    EXPECT_EQ(body->Move({1, 0, 0}), CollisionFlags::None);
    Frames(3, 0.02);
    EXPECT_EQ(Feet(), Vec3(3, 0.5f, 0));  // nothing pushed it back
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, 20.f, kAllLayers, hit));
    EXPECT_EQ(hit.collider, wall);  // not the disabled body

    // Placed back on the floor and enabled, it walks again from there.
    body->transform()->SetPosition({0, kRestFeet, 0});
    body->SetEnabled(true);
    Walk({2, 0, 0}, 30);
    EXPECT_NEAR(Feet().x, 1.f, 1e-3f);
}

TEST_F(PhysicsController, PushesOutOfWhatItWasPlacedInto) {
    Floor();
    body->transform()->SetPosition({0, -0.3f, 0});  // sunk into the floor
    body->Move({0, 0, 0});
    EXPECT_NEAR(Feet().y, kRestFeet, 0.005f);
}

TEST_F(PhysicsController, HitsItsHeadOnACeiling) {
    Floor();
    Box("Ceiling", {0, 3.5f, 0}, {10, 1, 10});  // bottom at y = 3
    const CollisionFlags flags = body->Move({0, 2, 0});
    EXPECT_TRUE(HasFlags(flags, CollisionFlags::Above));
    EXPECT_NEAR(Feet().y + 2.f, 3.f - 0.08f, 0.005f);
}

TEST_F(PhysicsController, PassesThroughTriggersIgnoredLayersAndItsOwnParts) {
    Floor();
    Box("Zone", {2, 1, 0}, {1, 2, 4}, /*trigger=*/true);
    Box("Ghost", {4, 1, 0}, {1, 2, 4}, false, /*layer=*/9);
    body->gameObject()->SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    GameObject* part = scene.CreateGameObject("Hat", body->transform());
    part->AddComponent<BoxCollider>()->SetCenter({0.6f, 1, 0});  // sticks out in front
    Walk({6, 0, 0}, 60);
    EXPECT_NEAR(Feet().x, 6.f, 1e-3f);
}

TEST_F(PhysicsController, OtherControllersAreSolid) {
    Floor();
    auto* other = Object("Other", {3, kRestFeet, 0})->AddComponent<CharacterController>();
    other->SetCenter({0, 1, 0});
    Walk({4, 0, 0}, 60);
    EXPECT_NEAR(Feet().x, 3.f - 1.f - 0.08f, 0.01f);
}

/// Moves its controller at a fixed speed every Update and remembers what it reported.
struct Runner : Component {
    Vec3 speed{3, 0, 0};
    Vec3 lastVelocity{0.f};
    void Update() {
        auto* c = GetComponent<CharacterController>();
        c->Move((speed + Vec3(0, -1, 0)) * Time::deltaTime());
        lastVelocity = c->velocity();
    }
};

TEST_F(PhysicsController, VelocityIsWhatTheMoveAchievedOverTheFrame) {
    Floor();
    auto* runner = body->gameObject()->AddComponent<Runner>();
    Frames(10);
    EXPECT_NEAR(runner->lastVelocity.x, 3.f, 1e-2f);
    EXPECT_NEAR(runner->lastVelocity.y, 0.f, 1e-2f);  // pressed onto the floor, not through it
    EXPECT_TRUE(body->isGrounded());
}

TEST_F(PhysicsController, HitHandlersMayDestroyWhatWasHit) {
    Floor();
    Box("Glass", {1.5f, 1, 0}, {1, 2, 4});
    auto subscription = body->OnControllerColliderHit.Subscribe([&](const ControllerColliderHit& h) {
        if (h.collider->gameObject()->name() == "Glass") scene.DestroyImmediate(h.collider->gameObject());
    });
    Walk({4, 0, 0}, 30);
    EXPECT_GT(Feet().x, 1.9f);  // blocked once, then free
    EXPECT_EQ(scene.Find("Glass"), nullptr);
}

}  // namespace
}  // namespace engine::test
