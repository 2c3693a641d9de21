/*
 * Checks how a camera maps between world space, screen pixels, viewport fractions and GL view
 * space, and which camera counts as the main one. Each case gives a camera a pose or lens and
 * compares its answers with values worked out by hand. The figures assume a 720 x 1280 screen with
 * its origin at the bottom left. The z of a screen point carries the distance ahead of the camera
 * in world units, so a negative z means behind it.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

using CameraTest = test::RenderSceneTest;

TEST_F(CameraTest, PlusXIsOnTheRightAndPlusYUpWhenLookingAlongPlusZ) {
    Camera* cam = MakeCamera();
    const Vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 360.f, 1e-3f);
    EXPECT_NEAR(centre.y, 640.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 360.f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, 640.f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0.f) << "behind the camera";

    // Turned to look along +X, the world's -Z is on the right.
    cam->transform()->SetEulerAngles({0, 90, 0});
    EXPECT_GT(cam->WorldToScreenPoint({10, 0, -1}).x, 360.f);
}

TEST_F(CameraTest, ProjectionMatchesTheFieldOfView) {
    Camera* cam = MakeCamera();
    cam->fieldOfView = 90.f;
    // At 45 degrees up, a point sits on the top edge.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 5, 5}).y, 1280.f, 1e-2f);
    // The field of view is vertical, so the width follows from the aspect ratio: at depth 5 half
    // the height is 5, and half the width is 5 x 0.5625 = 2.8125.
    const float halfWidth = 5.f * 720.f / 1280.f;
    EXPECT_NEAR(cam->WorldToScreenPoint({halfWidth, 0, 5}).x, 720.f, 1e-2f);
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughRaysAndWorldPoints) {
    const Vec3 target{1, 2, 8};
    Camera* cam = MakeCamera({3, 4, -6}, &target);
    cam->transform()->Rotate({0, 0, 15});  // some roll too
    const Vec3 screens[] = {{0, 0, 5}, {720, 1280, 1}, {100.5f, 900.25f, 37}, {360, 640, 0.5f}};
    for (const Vec3& s : screens) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y << "," << s.z);
        const Vec3 world = cam->ScreenToWorldPoint(s);
        const Vec3 back = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, s.x, 2e-2f);
        EXPECT_NEAR(back.y, s.y, 2e-2f);
        EXPECT_NEAR(back.z, s.z, 1e-3f);

        // The ray through the point passes through the world point.
        const Ray ray = cam->ScreenPointToRay(Vec2(s));
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        const Vec3 toWorld = world - ray.origin;
        // The cross product with a unit direction is as long as the point's distance from the
        // ray's line. It is also zero for a point behind the origin, which the dot product below
        // rules out.
        EXPECT_NEAR(glm::length(glm::cross(toWorld, ray.direction)), 0.f, 1e-2f);
        EXPECT_GT(glm::dot(toWorld, ray.direction), -1e-3f);
        EXPECT_NEAR(glm::dot(ray.origin - cam->transform()->position(), cam->transform()->forward()),
                    cam->nearClipPlane, 1e-3f)
            << "rays start on the near plane";
    }
    const Vec3 viewport = cam->ScreenToViewportPoint({180, 320, 2});
    // 180 / 720 and 320 / 1280 are exactly 0.25 in floating point, so no tolerance is needed.
    // Depth passes through unscaled.
    EXPECT_EQ(viewport, Vec3(0.25f, 0.25f, 2));
    EXPECT_EQ(cam->ViewportToScreenPoint(viewport), Vec3(180, 320, 2));
}

TEST_F(CameraTest, OrthographicRaysAreParallel) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->orthographic = true;
    cam->orthographicSize = 4.f;
    const Ray a = cam->ScreenPointToRay(Vec2(0, 0)), b = cam->ScreenPointToRay(Vec2(720, 1280));
    EXPECT_NEAR(glm::dot(a.direction, b.direction), 1.f, 1e-5f);
    // The orthographic size is half the view's height, so y = 4 meets the top edge at any depth.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 4, 0}).y, 1280.f, 1e-2f);
    const Vec3 p = cam->ScreenToWorldPoint({360, 0, 3});
    EXPECT_NEAR(p.y, -4.f, 1e-3f);
    // Depth counts from the camera's own position: -10 + 3 = -7.
    EXPECT_NEAR(p.z, -7.f, 1e-3f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* first = GameObject::Create("First");
    Camera* untagged = first->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), untagged);
    Camera* tagged = MakeCamera();
    tagged->depth = -1.f;
    EXPECT_EQ(Camera::main(), tagged);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{tagged, untagged})) << "sorted by depth";
    // Disabling the component or deactivating its object takes a camera out of the choice, and
    // main() is null once none is left.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), untagged);
    first->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ViewMatrixMirrorsZAndIgnoresScale) {
    Camera* cam = MakeCamera({0, 0, 2});
    cam->transform()->SetLocalScale({3, 3, 3});
    // A point ahead is at negative z in GL's view space, at its distance.
    const Vec4 v = cam->worldToCameraMatrix() * Vec4(0, 0, 7, 1);
    // The point is 7 - 2 = 5 ahead. If the scale of 3 leaked into the matrix, this would be -5/3.
    EXPECT_NEAR(v.z, -5.f, 1e-5f);
    EXPECT_NEAR(v.x, 0.f, 1e-5f);
    const Vec4 r = cam->worldToCameraMatrix() * Vec4(1, 0, 2, 1);
    EXPECT_NEAR(r.x, 1.f, 1e-5f) << "+X stays +X (right) in view space";
}

}  // namespace
}  // namespace engine
