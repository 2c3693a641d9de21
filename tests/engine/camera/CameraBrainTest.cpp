#include "CameraTestSupport.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollider.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

class CameraBrainTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        GameObject* main = GameObject::Create("Main Camera");
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        brain->defaultBlendTime = 2.f;
        pivot = GameObject::Create("Pivot")->transform();
        pivot->SetPosition({0, 1.5f, 0});
        a = MakeCamera("A", 4.f, 50.f);
        b = MakeCamera("B", 10.f, 70.f);
        b->SetEnabled(false);
    }
    VirtualCamera* MakeCamera(const char* name, float distance, float fov) {
        VirtualCamera* cam = GameObject::Create(name)->AddComponent<VirtualCamera>();
        cam->SetFollow(pivot);
        cam->SetLookAt(pivot);
        cam->body.damping = Vec3(0.f);
        cam->body.cameraDistance = distance;
        cam->lens.fieldOfView = fov;
        return cam;
    }
    Vec3 Position() const { return brain->transform()->position(); }

    Camera* camera;
    CameraBrain* brain;
    Transform* pivot;
    VirtualCamera* a;
    VirtualCamera* b;
};

TEST_F(CameraBrainTest, FirstCameraIsCutToAndDrivesTheCamera) {
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(glm::distance(Position(), Vec3(0, 1.5f, -4)), 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.f);
}

TEST_F(CameraBrainTest, BlendEasesInAndOutAndEndsOnTheNewCamera) {
    Frames(1);
    b->SetEnabled(true);  // same priority, newer: it wins
    // Progress 1/4 after 0.5 s of the 2 s blend; smoothstep(0.25) = 0.15625 of the way.
    Frames(30);
    ASSERT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_NEAR(brain->BlendProgress(), 0.25f, 1e-3f);
    EXPECT_NEAR(Position().z, -4.f - 6.f * 0.15625f, 1e-2f);
    EXPECT_NEAR(camera->fieldOfView, 50.f + 20.f * 0.15625f, 1e-2f);
    Frames(30);
    EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-3f);
    EXPECT_NEAR(Position().z, -7.f, 1e-2f);
    Frames(61);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(glm::distance(Position(), b->state().position), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(Position(), Vec3(0, 1.5f, -10)), 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70.f);
    EXPECT_LT(AngleBetween(brain->transform()->rotation(), b->state().rotation), 1e-3f);
}

TEST_F(CameraBrainTest, BlendRunsOnRealTimeWhilePaused) {
    Frames(1);
    Time::SetTimeScale(0.f);
    b->SetEnabled(true);
    Frames(60);
    EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-3f);
    Frames(61);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(glm::distance(Position(), Vec3(0, 1.5f, -10)), 0.f, 1e-4f);
}

TEST_F(CameraBrainTest, BlendFollowsGameTimeUnlessIgnoringTimeScale) {
    Frames(1);
    Time::SetTimeScale(0.5f);
    b->SetEnabled(true);
    Frames(60);
    EXPECT_NEAR(brain->BlendProgress(), 0.25f, 1e-3f);
    brain->ignoreTimeScale = true;
    Frames(30);
    EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-3f);
}

TEST_F(CameraBrainTest, HigherPriorityWinsWhateverTheOrder) {
    a->priority = 20;
    b->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    a->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
}

TEST_F(CameraBrainTest, ReenablingTheOnlyCameraBlendsFromTheOldView) {
    Frames(1);
    // The pivot turns and the only camera is switched off and on in one frame (a refocus).
    pivot->SetRotation(EulerToQuat({0, 90, 0}));
    a->SetEnabled(false);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_LT(glm::distance(Position(), Vec3(0, 1.5f, -4)), 0.1f);  // still near the old view
    Frames(130);
    EXPECT_NEAR(glm::distance(Position(), Vec3(-4, 1.5f, 0)), 0.f, 1e-3f);
}

TEST_F(CameraBrainTest, InterruptedBlendContinuesWithoutAJump) {
    Frames(1);
    b->SetEnabled(true);
    Frames(60);
    Vec3 previous = Position();
    b->SetEnabled(false);  // back to A in mid-blend
    float largestStep = 0.f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        largestStep = std::max(largestStep, glm::distance(Position(), previous));
        previous = Position();
    }
    // A 3 unit swing over a 2 s eased blend moves at most ~0.04 units a frame.
    EXPECT_LT(largestStep, 0.1f);
    EXPECT_NEAR(glm::distance(Position(), Vec3(0, 1.5f, -4)), 0.f, 1e-4f);
}

TEST_F(CameraBrainTest, BlendedFromCameraKeepsFollowingItsTarget) {
    a->priority = 5;
    b->priority = 5;
    Frames(1);
    b->SetEnabled(true);
    Frames(1);
    // Both cameras follow the pivot as it moves: the whole blend shifts with it.
    pivot->SetPosition({3, 1.5f, 0});
    Frames(119);
    EXPECT_NEAR(Position().x, 3.f, 1e-3f);
}

TEST_F(CameraBrainTest, ColliderKeepsTheLiveCameraOutOfAWall) {
    Wall wall;
    wall.point = {0, 0, -2};
    CameraCollider* collider = a->gameObject()->AddComponent<CameraCollider>();
    collider->settings.cameraRadius = 0.2f;
    collider->SetSweep(wall.AsSweep());
    Frames(1);
    EXPECT_NEAR(Position().z, -1.8f, 1e-4f);
    collider->SetEnabled(false);
    Frames(1);
    EXPECT_NEAR(Position().z, -4.f, 1e-4f);
    collider->SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(Position().z, -1.8f, 1e-4f);
}

TEST_F(CameraBrainTest, LowCeilingShortensTheArmBeforeTheCameraIsSwept) {
    // An arm 2 units up, under a ceiling 1 unit above the pivot: the camera stays under it.
    Wall ceiling;
    ceiling.point = {0, 2.5f, 0};
    ceiling.normal = {0, -1, 0};
    a->body.verticalArmLength = 2.f;
    CameraCollider* collider = a->gameObject()->AddComponent<CameraCollider>();
    collider->settings.cameraRadius = 0.2f;
    collider->SetSweep(ceiling.AsSweep());
    Frames(1);
    EXPECT_NEAR(Position().y, 2.5f - 0.2f, 1e-4f);
    EXPECT_NEAR(Position().z, -4.f, 1e-4f);
    // Without it the arm reaches its full length.
    collider->SetEnabled(false);
    Frames(1);
    EXPECT_NEAR(Position().y, 3.5f, 1e-4f);
}

TEST_F(CameraBrainTest, ColliderUsesThePhysicsWorldAndItsLayerMask) {
    // A wall 2 units behind the pivot, and the character's own body around the pivot on layer 8,
    // which the mask leaves out.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 1.5f, -2.5f});
    wall->AddComponent<BoxCollider>()->SetSize({10, 10, 1});
    GameObject* body = GameObject::Create("Body");
    body->SetLayer(8);
    body->transform()->SetPosition({0, 1, 0});
    body->AddComponent<CharacterController>();
    CameraCollider* collider = a->gameObject()->AddComponent<CameraCollider>();
    collider->collideAgainst = kAllLayers & ~Layers::Bit(8);
    collider->settings.cameraRadius = 0.25f;
    Frames(1);
    EXPECT_NEAR(Position().z, -2.f + 0.25f, 1e-3f);
    EXPECT_TRUE(collider->collision().isColliding());
    // Taking the wall away lets the camera ease back out to its 4 units.
    wall->SetActive(false);
    Frames(120);
    EXPECT_NEAR(Position().z, -4.f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
