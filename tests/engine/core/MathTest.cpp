/*
 * Checks the rotation and angle helpers against glm or against angles worked out by hand, and that
 * RandomSource repeats its sequence for equal seeds and keeps to its ranges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(MathTest, LookRotationPointsForwardAlongDirection) {
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}};
    for (Vec3 d : dirs) {
        const Vec3 f = LookRotation(d) * Vec3(0, 0, 1);
        // Both vectors have length 1, so a dot product near 1 means they point the same way.
        EXPECT_NEAR(glm::dot(f, glm::normalize(d)), 1.f, 1e-4f);
    }
    EXPECT_EQ(LookRotation({0, 0, 0}), IdentityQuat());
}

TEST(MathTest, NlerpClampsAndTakesShortWay) {
    const Quat a = EulerToQuat({0, 10, 0}), b = EulerToQuat({0, 350, 0});
    // 10 and 350 degrees are 20 apart through 0, so halfway is no turn at all; the long way round
    // would give 180.
    EXPECT_LT(AngleBetween(Nlerp(a, b, 0.5f), IdentityQuat()), 0.01f);
    EXPECT_LT(AngleBetween(Nlerp(a, b, 5.f), b), 0.01f);
    EXPECT_LT(AngleBetween(Nlerp(a, b, -1.f), a), 0.01f);
}

TEST(MathTest, EulerToQuatIsYawThenPitchThenRollToTheLastBit) {
    // Replays hash orientations, so a turn about fewer axes must come out bit for bit as the
    // full product of the three turns (signed zeros included).
    const Vec3 cases[] = {{0, 90, 0}, {0, -0.f, 0}, {-0.f, 37.5f, -0.f}, {0, 0, -30},
                          {45, 0, 0}, {10, 20, 30}, {-170, 0, 400},      {0, 1e-30f, 0}};
    for (const Vec3 d : cases) {
        const float k = kDeg2Rad;
        const Quat full = glm::angleAxis(d.y * k, Vec3(0, 1, 0)) * glm::angleAxis(d.x * k, Vec3(1, 0, 0)) *
                          glm::angleAxis(d.z * k, Vec3(0, 0, 1));
        const Quat q = EulerToQuat(d);
        for (int i = 0; i < 4; ++i) {
            // Compared separately because -0 == 0 holds, and EXPECT_EQ alone would miss a wrong
            // sign.
            EXPECT_EQ(std::signbit(q[i]), std::signbit(full[i])) << d.x << " " << d.y << " " << d.z;
            EXPECT_EQ(q[i], full[i]) << d.x << " " << d.y << " " << d.z;
        }
    }
    const Quat quarter = EulerToQuat({0, 90, 0});
    // A 90 degree turn stores its half angle: the cosine and sine of 45 degrees are both
    // sqrt(0.5).
    EXPECT_NEAR(quarter.w, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(quarter.y, std::sqrt(0.5f), 1e-6f);
}

TEST(MathTest, DeltaAngleWraps) {
    // 10 - 350 is -340, which wraps to 20.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
}

TEST(RandomTest, SameSeedSameSequenceAndInclusiveRange) {
    RandomSource a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.Range(2.f, 3.f);
        EXPECT_EQ(x, b.Range(2.f, 3.f));
        EXPECT_GE(x, 2.f);
        EXPECT_LE(x, 3.f);
        differs |= x != c.Range(2.f, 3.f);
    }
    EXPECT_TRUE(differs);
    for (int i = 0; i < 100; ++i) {
        const int v = a.Range(0, 3);
        // The int range leaves out its upper end, unlike the float range above: 0, 1 or 2.
        EXPECT_TRUE(v >= 0 && v < 3);
    }
}

}  // namespace
}  // namespace engine
