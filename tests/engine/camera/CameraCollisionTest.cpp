#include <gtest/gtest.h>

#include "CameraTestSupport.h"

namespace engine::test {
namespace {

class CameraCollisionTest : public ::testing::Test {
protected:
    CameraCollisionTest() {
        settings.cameraRadius = 0.25f;
        settings.minimumDistance = 0.5f;
        settings.dampingFromCollision = 0.5f;
        wall.point = {0, 0, -3};
    }
    float Step(float dt = 1.f / 60.f) {
        return glm::length(collision.Resolve(target, wanted, dt, settings, wall.AsSweep()) - target);
    }
    Vec3 target{0, 1, 0};
    Vec3 wanted{0, 1, -10};
    CameraCollisionSettings settings;
    Wall wall;
    CameraCollision collision;
};

TEST_F(CameraCollisionTest, ClearWayLeavesTheCameraWhereItWants) {
    wall.present = false;
    EXPECT_NEAR(Step(), 10.f, 1e-5f);
    EXPECT_FALSE(collision.isColliding());
}

TEST_F(CameraCollisionTest, WallPullsTheCameraInAtOnce) {
    wall.present = false;
    Step();
    wall.present = true;
    // The sphere's centre stops its radius before the wall at distance 3.
    EXPECT_NEAR(Step(), 3.f - 0.25f, 1e-4f);
    EXPECT_TRUE(collision.isColliding());
}

TEST_F(CameraCollisionTest, EasesBackOutWhenTheWallGoes) {
    Step();
    wall.present = false;
    float previous = Step();
    EXPECT_GT(previous, 2.75f);
    EXPECT_LT(previous, 4.f);  // no jump back out
    // Monotonic, and 99% of the way back after dampingFromCollision seconds.
    for (int i = 1; i < 30; ++i) {
        const float d = Step();
        EXPECT_GE(d, previous);
        previous = d;
    }
    EXPECT_NEAR(previous, 10.f - 0.01f * (10.f - 2.75f), 0.01f);
    for (int i = 0; i < 120; ++i) previous = Step();
    EXPECT_NEAR(previous, 10.f, 1e-3f);
}

TEST_F(CameraCollisionTest, NeverCloserThanTheMinimumAndResetStartsClear) {
    wall.point = {0, 0, 0.5f};  // the target is already inside the wall's reach
    EXPECT_NEAR(Step(), 0.5f, 1e-5f);
    wall.present = false;
    Step();
    collision.Reset();
    EXPECT_NEAR(Step(), 10.f, 1e-5f);
}

TEST_F(CameraCollisionTest, ShorterWantedDistanceIsFollowedAtOnce) {
    wall.present = false;
    Step();
    wanted = {0, 1, -4};
    EXPECT_NEAR(Step(), 4.f, 1e-5f);
    // A zero-length arm (first-person) puts the camera on the target.
    wanted = target;
    EXPECT_NEAR(Step(), 0.f, 1e-6f);
}

}  // namespace
}  // namespace engine::test
