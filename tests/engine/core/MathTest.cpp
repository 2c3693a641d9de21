#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(MathTest, LookRotationPointsForwardAlongDirection) {
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}};
    for (Vec3 d : dirs) {
        const Vec3 f = LookRotation(d) * Vec3(0, 0, 1);
        EXPECT_NEAR(glm::dot(f, glm::normalize(d)), 1.f, 1e-4f);
    }
    EXPECT_EQ(LookRotation({0, 0, 0}), IdentityQuat());
}

TEST(MathTest, NlerpClampsAndTakesShortWay) {
    const Quat a = EulerToQuat({0, 10, 0}), b = EulerToQuat({0, 350, 0});
    EXPECT_LT(AngleBetween(Nlerp(a, b, 0.5f), IdentityQuat()), 0.01f);
    EXPECT_LT(AngleBetween(Nlerp(a, b, 5.f), b), 0.01f);
    EXPECT_LT(AngleBetween(Nlerp(a, b, -1.f), a), 0.01f);
}

TEST(MathTest, DeltaAngleWraps) {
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
        EXPECT_TRUE(v >= 0 && v < 3);
    }
}

}  // namespace
}  // namespace engine
