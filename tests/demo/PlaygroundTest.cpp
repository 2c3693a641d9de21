// The playground scene run headless: the demo character walks, climbs and rides, the camera
// follows, orbits and keeps out of walls, and the on-screen stick steers.
#include <cmath>

#include "PlaygroundSupport.h"
#include "demo/DemoOrbitPanel.h"
#include "engine/anim/ModelInstance.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Joystick.h"

namespace engine::test {
namespace {

TEST_F(PlaygroundTest, LoadsCleanAndStandsOnTheGround) {
    EXPECT_EQ(Resources::store().errorCount(), 0);
    Frames(30);
    EXPECT_TRUE(demo->isGrounded());
    EXPECT_NEAR(player->transform()->position().y, 0.f, 0.1f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->boundJointCount(), static_cast<int>(animator->controller()->joints.size()));
    // The camera sits behind the character and looks at it.
    EXPECT_EQ(brain->ActiveVirtualCamera(), Scene::Active().FindObjectOfType<VirtualCamera>());
    const Vec3 toPivot = PivotPosition() - CameraPosition();
    EXPECT_GT(CameraPosition().z, -7.f);
    EXPECT_LT(CameraPosition().z, PivotPosition().z);
    EXPECT_GT(glm::dot(glm::normalize(toPivot), brain->transform()->forward()), 0.99f);
}

TEST_F(PlaygroundTest, FallingOffTheWorldPutsTheCharacterBackAtTheStart) {
    Frames(10);
    const Vec3 start = player->transform()->position();
    player->transform()->SetPosition(Vec3(200.f, -5.f, 200.f));  // far off every platform
    Frames(150);
    EXPECT_LT(glm::distance(player->transform()->position(), start), 1.f) << "back where it began";
    Frames(30);
    EXPECT_TRUE(demo->isGrounded());
}

TEST_F(PlaygroundTest, WalkingIntoALedgeClimbsOntoIt) {
    std::vector<std::string> events;
    Connection c = animator->onAnimationEvent.Subscribe([&](std::string_view e) { events.emplace_back(e); });
    Frames(10);
    input.PressKey(KeyCode::W);
    bool sawClimb = false, handsOnEdge = false;
    Transform* hand = player->GetComponentInChildren<ModelInstance>()->FindNode("LeftHand");
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        if (demo->isClimbing()) {
            // Let go once it climbs: it must get up there by itself (and not walk off the far side).
            if (!sawClimb) input.ReleaseKey(KeyCode::W);
            sawClimb = true;
            EXPECT_TRUE(animator->IsInState("Climb") || animator->IsInTransition());
            // While hanging, the hand rests on the ledge top (1.6 high).
            if (std::abs(hand->position().y - 1.6f) < 0.12f) handsOnEdge = true;
        }
    }
    EXPECT_TRUE(sawClimb);
    EXPECT_TRUE(handsOnEdge);
    EXPECT_EQ(std::count(events.begin(), events.end(), "climb"), 1);
    // On top of the middle ledge (1.6 high, from z 6 to 9).
    EXPECT_NEAR(player->transform()->position().y, 1.6f, 0.1f);
    EXPECT_GT(player->transform()->position().z, 6.f);
    EXPECT_TRUE(demo->isGrounded());
}

TEST_F(PlaygroundTest, MovingPlatformCarriesTheCharacter) {
    GameObject* platform = Scene::Active().Find("Moving Platform");
    Frames(2);
    Teleport(platform->transform()->position() + Vec3(0, 0.2f, 0));
    Frames(20);
    ASSERT_TRUE(demo->isGrounded());
    ASSERT_EQ(player->transform()->parent(), platform->transform());
    const Vec3 offset = player->transform()->position() - platform->transform()->position();
    Frames(90);
    const Vec3 offsetLater = player->transform()->position() - platform->transform()->position();
    EXPECT_LT(glm::distance(offset, offsetLater), 0.05f);
    EXPECT_GT(std::abs(platform->transform()->position().z - 3.2f), 1.f);  // it did move
}

TEST_F(PlaygroundTest, CameraStaysOutOfTheWalls) {
    // Back the character into the corner: the wall behind it is between it and the camera.
    Teleport({-3.5f, 0.02f, -3.3f});
    Frames(120);
    const Vec3 cam = CameraPosition();
    EXPECT_LT(glm::distance(cam, PivotPosition()), 4.f);
    EXPECT_GT(cam.z, -4.0f + 0.2f);  // in front of the wall's face at z = -4
    EXPECT_FALSE(Physics::CheckSphere(cam, 0.2f, ~(1u << 8)));
    // Walking out lets it ease back to its 7 units behind the arm (0.45 up).
    Teleport({-3.5f, 0.02f, 4.f});
    Frames(120);
    EXPECT_NEAR(glm::distance(CameraPosition(), PivotPosition()), std::hypot(7.f, 0.45f), 0.3f);
}

TEST_F(PlaygroundTest, StickSteersAndDraggingOrbits) {
    Frames(5);
    // A finger on the stick area (lower left) pushed up: the character runs away from the camera.
    const Vec3 start = player->transform()->position();
    input.BeginTouch(1, {200, 250});
    Frames(1);
    input.MoveTouch(1, {200, 350});
    Frames(60);
    auto* stick = Scene::Active().FindObjectOfType<ui::Joystick>();
    EXPECT_GT(stick->Vertical(), 0.8f);
    EXPECT_GT(player->transform()->position().z - start.z, 2.f);
    EXPECT_TRUE(animator->IsInState("Move"));
    input.EndTouch(1, {200, 350});
    Frames(20);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.f);
    EXPECT_TRUE(animator->IsInState("Idle") || animator->IsInTransition());

    // A drag on the upper right turns the camera around the character.
    auto* panel = Scene::Active().FindObjectOfType<demo::DemoOrbitPanel>();
    const float yaw = panel->yaw;
    input.BeginTouch(2, {500, 900});
    Frames(1);
    for (int i = 1; i <= 20; ++i) {
        input.MoveTouch(2, {500.f + 15.f * static_cast<float>(i), 900});
        Frames(1);
    }
    input.EndTouch(2, {800, 900});
    Frames(60);
    EXPECT_NEAR(panel->yaw - yaw, 300.f * panel->degreesPerPixel, 1.f);
    const Vec3 fromPivot = CameraPosition() - PivotPosition();
    // Turned by 75 degrees: the camera has swung round to the character's side.
    EXPECT_LT(fromPivot.x, -3.f);
}

}  // namespace
}  // namespace engine::test
