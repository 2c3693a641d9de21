/*
 * Checks that BipedIK brings the hands of a two-armed body to world-space targets by weight, and
 * gives the arms back when it is turned down or off. The fixture builds the arms from named joints
 * and adds the solver; tests fill in a hand's target, rotation and two weights, run frames and
 * measure where the hand ended up. One test adds an Animator to the same object to check that the
 * solver has the last word each frame.
 */
#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BipedIK.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// A torso with two arms hanging down (slightly bent at the elbows).
class BipedIKTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        body = GameObject::Create("Body");
        // Moved and turned so that a mix-up of world and local space can't go unnoticed, as it
        // would with a body at the origin.
        body->transform()->SetPosition({5, 0, 2});
        body->transform()->SetRotation(EulerToQuat({0, 30, 0}));
        Transform* spine = GameObject::Create("Spine", body->transform())->transform();
        spine->SetLocalPosition({0, 1.2f, 0});
        for (int side = 0; side < 2; ++side) {
            const char* names[2][3] = {{"LeftUpperArm", "LeftLowerArm", "LeftHand"},
                                       {"RightUpperArm", "RightLowerArm", "RightHand"}};
            Transform* upper = GameObject::Create(names[side][0], spine)->transform();
            upper->SetLocalPosition({side == 0 ? -0.3f : 0.3f, 0.3f, 0});
            Transform* lower = GameObject::Create(names[side][1], upper)->transform();
            lower->SetLocalPosition({0, -0.3f, 0});
            lower->SetLocalRotation(EulerToQuat({-10, 0, 0}));
            Transform* hand = GameObject::Create(names[side][2], lower)->transform();
            hand->SetLocalPosition({0, -0.25f, 0});
            hands[side] = hand;
        }
        ik = body->AddComponent<BipedIK>();
    }
    GameObject* body;
    Transform* hands[2];
    BipedIK* ik;
};

TEST_F(BipedIKTest, FullWeightPutsBothHandsOnTheirTargets) {
    // Within reach, but barely: the shoulder is at (-0.3, 1.5, 0) in body space, about 0.53 from
    // the target, and the arm is 0.3 + 0.25 = 0.55 long.
    const Vec3 left = body->transform()->TransformPoint({-0.25f, 1.9f, 0.35f});
    const Vec3 right = body->transform()->TransformPoint({0.25f, 1.9f, 0.35f});
    const Quat grip = body->transform()->rotation() * EulerToQuat({90, -15, 0});
    ik->leftHand = {left, grip, 1.f, 1.f};
    ik->rightHand = {right, grip, 1.f, 1.f};
    Frames(1);
    EXPECT_LT(glm::distance(hands[0]->position(), left), 1e-3f);
    EXPECT_LT(glm::distance(hands[1]->position(), right), 1e-3f);
    EXPECT_LT(AngleBetween(hands[0]->rotation(), grip), 0.05f);
}

TEST_F(BipedIKTest, ZeroWeightLeavesTheAnimatedPose) {
    const Vec3 before = hands[0]->position();
    const Quat rotationBefore = hands[0]->rotation();
    ik->leftHand = {before + Vec3(0, 1, 0), EulerToQuat({0, 90, 0}), 0.f, 0.f};
    Frames(3);
    // Compared exactly, because a weight of zero must leave the joints as they are and not write
    // back a nearly equal pose.
    EXPECT_EQ(hands[0]->position(), before);
    EXPECT_EQ(hands[0]->rotation(), rotationBefore);
}

TEST_F(BipedIKTest, PartialWeightHoldsStillFrameAfterFrame) {
    const Vec3 start = hands[1]->position();
    const Vec3 target = start + Vec3(0, 0.3f, 0.2f);
    ik->rightHand = {target, IdentityQuat(), 0.5f, 0.f};
    Frames(1);
    const Vec3 first = hands[1]->position();
    // At weight 0.5 the hand stops half way. Solving again from that result would bring it to
    // three quarters in the second frame and creep on towards the target.
    EXPECT_LT(glm::distance(first, (start + target) * 0.5f), 1e-3f);
    Frames(10);
    // Without an animator rewriting the pose, the solver must not solve on its own result.
    EXPECT_LT(glm::distance(hands[1]->position(), first), 1e-4f);
    // Turning it off hands the arm back.
    ik->SetEnabled(false);
    EXPECT_LT(glm::distance(hands[1]->position(), start), 1e-4f);
}

TEST_F(BipedIKTest, SolvesAfterTheAnimatorHasPosedTheArm) {
    // The animator swings the arms every frame; the IK still wins.
    auto controller = AnimatorController::FromJson(Json::parse(R"({
      "clips": { "Swing": { "length": 1, "tracks": { "RightUpperArm": { "rotation": [[0, [40,0,0]], [0.5, [-40,0,0]]] } } } },
      "states": [ { "name": "Swing", "clip": "Swing" } ] })"),
                                                   "swing");
    // Added after the BipedIK, so the solver can't owe its place behind the animator to the order
    // in which the components were added.
    Animator* animator = body->AddComponent<Animator>();
    animator->SetController(controller);
    const Vec3 target = body->transform()->TransformPoint({0.4f, 1.3f, 0.3f});
    ik->rightHand = {target, IdentityQuat(), 1.f, 0.f};
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_LT(glm::distance(hands[1]->position(), target), 1e-3f) << "frame " << i;
    }
    // The counterpart to the loop: with no weight the swing shows again, so the hand must leave
    // the target it was held on.
    ik->rightHand.positionWeight = 0.f;
    Frames(1);
    EXPECT_GT(glm::distance(hands[1]->position(), target), 0.05f);
}

TEST_F(BipedIKTest, MissingJointsAreReportedAndSkipped) {
    LogCatcher log;
    GameObject* blob = GameObject::Create("Blob");
    BipedIK* lonely = blob->AddComponent<BipedIK>();
    // Asks for a full solve on an object with no arm joints. The request must end in one readable
    // report and an unbound solver, not in a crash.
    lonely->leftHand.positionWeight = 1.f;
    Frames(2);
    EXPECT_TRUE(log.Contains("BipedIK on 'Blob': joints not found"));
    EXPECT_FALSE(lonely->isBound());
}

}  // namespace
}  // namespace engine::test
