#include <gtest/gtest.h>

#include "engine/anim/TwoBoneIK.h"

namespace engine::test {
namespace {

// A right arm hanging down with a slight bend: shoulder at the origin, bones 0.3 and 0.25 long.
TwoBoneIKChain Arm() {
    TwoBoneIKChain c;
    c.rootPosition = {0, 0, 0};
    c.midPosition = {0, -0.3f, 0};
    c.endPosition = {0, -0.3f - 0.25f * 0.98f, 0.25f * 0.2f};
    return c;
}

// Where the end lands when the new rotations are applied to the original bones.
Vec3 EndFrom(const TwoBoneIKChain& c, const TwoBoneIKResult& r) {
    const Quat rootDelta = r.rootRotation * glm::inverse(c.rootRotation);
    const Quat midDelta = r.midRotation * glm::inverse(c.midRotation);
    const Vec3 mid = c.rootPosition + rootDelta * (c.midPosition - c.rootPosition);
    return mid + midDelta * (c.endPosition - c.midPosition);
}

TEST(TwoBoneIK, ReachesTargetsWithinReach) {
    const TwoBoneIKChain arm = Arm();
    const float upper = 0.3f, lower = glm::length(arm.endPosition - arm.midPosition);
    for (Vec3 target : {Vec3(0.2f, 0.1f, 0.3f), Vec3(0, 0.5f, 0.1f), Vec3(-0.3f, -0.2f, 0.1f),
                        Vec3(0.05f, -0.1f, 0.05f), Vec3(0, 0, -0.4f)}) {
        const TwoBoneIKResult r = SolveTwoBoneIK(arm, target, 1.f);
        EXPECT_LT(glm::distance(r.endPosition, target), 1e-3f)
            << target.x << "," << target.y << "," << target.z;
        // The rotations really put the bones there, and the bones keep their lengths.
        EXPECT_LT(glm::distance(EndFrom(arm, r), target), 1e-3f);
        EXPECT_NEAR(glm::distance(r.midPosition, arm.rootPosition), upper, 1e-4f);
        EXPECT_NEAR(glm::distance(r.endPosition, r.midPosition), lower, 1e-4f);
    }
}

TEST(TwoBoneIK, OutOfReachStretchesTowardTheTarget) {
    const TwoBoneIKChain arm = Arm();
    const Vec3 target(1, 1, 0);
    const TwoBoneIKResult r = SolveTwoBoneIK(arm, target, 1.f);
    const float reach = 0.3f + glm::length(arm.endPosition - arm.midPosition);
    EXPECT_NEAR(glm::length(r.endPosition), reach, 1e-3f);
    EXPECT_LT(AngleBetween(r.endPosition, target), 0.1f);
}

TEST(TwoBoneIK, WeightZeroLeavesTheChainAndWeightBlendsTheGoal) {
    const TwoBoneIKChain arm = Arm();
    const Vec3 target(0.2f, 0.1f, 0.3f);
    const TwoBoneIKResult none = SolveTwoBoneIK(arm, target, 0.f);
    EXPECT_EQ(none.rootRotation, arm.rootRotation);
    EXPECT_EQ(none.midRotation, arm.midRotation);
    EXPECT_EQ(none.endPosition, arm.endPosition);
    const TwoBoneIKResult half = SolveTwoBoneIK(arm, target, 0.5f);
    EXPECT_LT(glm::distance(half.endPosition, (arm.endPosition + target) * 0.5f), 1e-3f);
}

TEST(TwoBoneIK, KeepsTheBendSideAndBendsAStraightArmTowardTheHint) {
    // The animated elbow points back (-z): the solved one still does.
    TwoBoneIKChain bent = Arm();
    bent.endPosition = {0, -0.5f, 0.15f};
    const Vec3 target(0, -0.2f, 0.3f);
    TwoBoneIKResult r = SolveTwoBoneIK(bent, target, 1.f);
    const Vec3 axis = glm::normalize(target - bent.rootPosition);
    const Vec3 elbowOut = r.midPosition - axis * glm::dot(r.midPosition, axis);
    EXPECT_LT(elbowOut.z, 0.f);

    TwoBoneIKChain straight;
    straight.rootPosition = {0, 0, 0};
    straight.midPosition = {0, -0.3f, 0};
    straight.endPosition = {0, -0.6f, 0};
    r = SolveTwoBoneIK(straight, {0, -0.4f, 0}, 1.f, Vec3(1, 0, 0));
    EXPECT_GT(r.midPosition.x, 0.1f);
    EXPECT_LT(glm::distance(r.endPosition, Vec3(0, -0.4f, 0)), 1e-3f);
}

TEST(TwoBoneIK, DegenerateInputIsLeftAlone) {
    TwoBoneIKChain zero;  // all joints at one point
    const TwoBoneIKResult r = SolveTwoBoneIK(zero, {1, 0, 0}, 1.f);
    EXPECT_EQ(r.endPosition, zero.endPosition);
    const TwoBoneIKResult nan = SolveTwoBoneIK(Arm(), Vec3(std::nanf("")), 1.f);
    EXPECT_EQ(nan.endPosition, Arm().endPosition);
    // A target on the shoulder folds the arm as far as it goes, without NaNs.
    const TwoBoneIKResult fold = SolveTwoBoneIK(Arm(), {0, 0, 0}, 1.f);
    EXPECT_TRUE(IsFinite(fold.endPosition));
}

}  // namespace
}  // namespace engine::test
