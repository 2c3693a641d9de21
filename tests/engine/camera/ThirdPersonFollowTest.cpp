#include <gtest/gtest.h>

#include "engine/camera/ThirdPersonFollow.h"

namespace engine::test {
namespace {

ThirdPersonFollowSettings Rig() {
    ThirdPersonFollowSettings s;
    s.damping = Vec3(0.f);
    s.shoulderOffset = {0.5f, 0.f, 0.f};
    s.verticalArmLength = 0.4f;
    s.cameraDistance = 10.f;
    return s;
}

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(ThirdPersonFollow, RigSitsBehindTheShoulder) {
    ThirdPersonFollowSettings s = Rig();
    struct Case {
        float side;
        Quat rotation;
        Vec3 expected;
    };
    const Case cases[] = {
        {1.f, IdentityQuat(), {0.5f, 0.4f, -10.f}},
        {0.f, IdentityQuat(), {-0.5f, 0.4f, -10.f}},
        {0.5f, IdentityQuat(), {0.f, 0.4f, -10.f}},
        // Turned to face +X: the camera orbits to -X, the shoulder to -Z.
        {1.f, EulerToQuat({0, 90, 0}), {-10.f, 0.4f, -0.5f}},
        // Looking straight down: the shoulder keeps the heading, the camera sits overhead.
        {1.f, EulerToQuat({90, 0, 0}), {0.5f, 10.f, 0.4f}},
    };
    for (const Case& c : cases) {
        s.cameraSide = c.side;
        ExpectNear(ThirdPersonFollow::RigPosition({0, 0, 0}, c.rotation, s), c.expected);
    }
    // Pitching the target down lifts the camera behind it.
    s.cameraSide = 0.5f;
    const Vec3 tilted = ThirdPersonFollow::RigPosition({0, 0, 0}, EulerToQuat({18, 0, 0}), s);
    EXPECT_GT(tilted.y, 3.f);
    EXPECT_LT(tilted.z, -9.f);
}

TEST(ThirdPersonFollow, DampingCatchesUpInItsTimeWhateverTheFrameRate) {
    ThirdPersonFollowSettings s = Rig();
    s.damping = {0.f, 0.f, 0.5f};
    ThirdPersonFollow a, b;
    a.Update({0, 0, 0}, IdentityQuat(), 0.f, s);
    b.Update({0, 0, 0}, IdentityQuat(), 0.f, s);
    // The target jumps 1 unit forward and 1 unit sideways: sideways is rigid, forward trails.
    const Vec3 moved(1, 0, 1);
    ThirdPersonFollow::Result first = a.Update(moved, IdentityQuat(), 1.f / 60.f, s);
    EXPECT_NEAR(first.pivot.x, 1.f, 1e-5f);
    EXPECT_LT(first.pivot.z, 0.2f);
    for (int i = 1; i < 30; ++i) first = a.Update(moved, IdentityQuat(), 1.f / 60.f, s);
    ThirdPersonFollow::Result second;
    for (int i = 0; i < 15; ++i) second = b.Update(moved, IdentityQuat(), 1.f / 30.f, s);
    EXPECT_NEAR(first.pivot.z, 0.99f, 1e-3f);
    EXPECT_NEAR(second.pivot.z, first.pivot.z, 1e-4f);

    // Reset snaps to the target.
    a.Reset();
    EXPECT_NEAR(a.Update({0, 0, 7}, IdentityQuat(), 1.f / 60.f, s).pivot.z, 7.f, 1e-6f);
}

}  // namespace
}  // namespace engine::test
