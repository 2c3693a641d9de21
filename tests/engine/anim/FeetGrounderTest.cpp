#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BipedIK.h"
#include "engine/anim/FeetGrounder.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Hips 0.9 up, legs of 0.36 + 0.36 straight down: the ankles are 0.12 above the feet's origin,
// which stands on the ground at y = 0. An animator holds the legs in that pose every frame.
class FeetGrounderTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        body = GameObject::Create("Body");
        hips = GameObject::Create("Hips", body->transform())->transform();
        hips->SetLocalPosition({0, 0.9f, 0});
        const char* names[2][3] = {{"LeftUpperLeg", "LeftLowerLeg", "LeftFoot"},
                                   {"RightUpperLeg", "RightLowerLeg", "RightFoot"}};
        for (int side = 0; side < 2; ++side) {
            Transform* upper = GameObject::Create(names[side][0], hips)->transform();
            upper->SetLocalPosition({side == 0 ? -0.15f : 0.15f, -0.06f, 0});
            Transform* lower = GameObject::Create(names[side][1], upper)->transform();
            lower->SetLocalPosition({0, -0.36f, 0});
            lower->SetLocalRotation(EulerToQuat({4, 0, 0}));  // a hint of bend in the knee
            feet[side] = GameObject::Create(names[side][2], lower)->transform();
            feet[side]->SetLocalPosition({0, -0.36f, 0});
        }
        animator = body->AddComponent<Animator>();
        animator->SetController(AnimatorController::FromJson(Json::parse(R"({
          "clips": { "Stand": { "length": 1, "tracks": {
            "Hips": { "position": [[0, [0, 0, 0]]], "rotation": [[0, [0, 0, 0]]] },
            "LeftUpperLeg": { "rotation": [[0, [0, 0, 0]]] }, "LeftLowerLeg": { "rotation": [[0, [0, 0, 0]]] },
            "LeftFoot": { "rotation": [[0, [0, 0, 0]]] }, "RightUpperLeg": { "rotation": [[0, [0, 0, 0]]] },
            "RightLowerLeg": { "rotation": [[0, [0, 0, 0]]] }, "RightFoot": { "rotation": [[0, [0, 0, 0]]] } } },
            "Lift": { "length": 1, "tracks": { "LeftUpperLeg": { "rotation": [[0, [-50, 0, 0]]] },
                                               "LeftLowerLeg": { "rotation": [[0, [60, 0, 0]]] } } } },
          "states": [ { "name": "Stand", "clip": "Stand" }, { "name": "Lift", "clip": "Lift" } ] })"),
                                                             "stand"));
        grounder = body->AddComponent<FeetGrounder>();
        ground = Block({0, -0.5f, 0}, {10, 1, 10});
    }
    GameObject* Block(Vec3 centre, Vec3 size) {
        GameObject* go = GameObject::Create("Block");
        go->transform()->SetPosition(centre);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    float Ankle(int side) const { return feet[side]->position().y; }

    GameObject* body;
    Transform* hips;
    Transform* feet[2];
    Animator* animator;
    FeetGrounder* grounder;
    GameObject* ground;
};

TEST_F(FeetGrounderTest, FlatGroundLeavesThePoseAlone) {
    Frames(30);
    EXPECT_NEAR(Ankle(0), 0.12f, 2e-3f);
    EXPECT_NEAR(Ankle(1), 0.12f, 2e-3f);
    EXPECT_NEAR(hips->position().y, 0.9f, 1e-3f);
}

TEST_F(FeetGrounderTest, RaisedFootKeepsItsSwingOnFlatGround) {
    animator->Play("Lift");
    grounder->weight = 0.f;
    Frames(5);
    const float animated = Ankle(0);
    ASSERT_GT(animated, 0.2f);
    grounder->weight = 1.f;
    Frames(30);
    EXPECT_NEAR(Ankle(0), animated, 2e-3f);
    EXPECT_NEAR(hips->position().y, 0.9f, 1e-3f);
}

TEST_F(FeetGrounderTest, FootOverAStepIsLiftedOntoIt) {
    Block({-0.15f, 0.1f, 0}, {0.3f, 0.2f, 0.6f});  // a 0.2 step under the left foot only
    Frames(30);
    EXPECT_NEAR(Ankle(0), 0.32f, 5e-3f);
    EXPECT_NEAR(Ankle(1), 0.12f, 5e-3f);
    EXPECT_NEAR(hips->position().y, 0.9f, 1e-3f);
    // The lifted leg bends at the knee, forward.
    Transform* knee = feet[0]->parent();
    EXPECT_GT(knee->position().z, feet[0]->position().z + 0.02f);
}

TEST_F(FeetGrounderTest, LegsTheAnimatorPosesOnlyInPartAreSolvedOnTheWrittenJoints) {
    // Without the feet in the pose the legs are solved after it is written: the same result.
    animator->SetController(AnimatorController::FromJson(Json::parse(R"({
      "clips": { "Stand": { "length": 1, "tracks": {
        "Hips": { "position": [[0, [0, 0, 0]]], "rotation": [[0, [0, 0, 0]]] },
        "LeftUpperLeg": { "rotation": [[0, [0, 0, 0]]] }, "LeftLowerLeg": { "rotation": [[0, [0, 0, 0]]] },
        "RightUpperLeg": { "rotation": [[0, [0, 0, 0]]] }, "RightLowerLeg": { "rotation": [[0, [0, 0, 0]]] } } } },
      "states": [ { "name": "Stand", "clip": "Stand" } ] })"),
                                                         "stand-without-feet"));
    Block({-0.15f, 0.1f, 0}, {0.3f, 0.2f, 0.6f});
    Frames(30);
    EXPECT_NEAR(Ankle(0), 0.32f, 5e-3f);
    EXPECT_NEAR(Ankle(1), 0.12f, 5e-3f);
    EXPECT_NEAR(hips->position().y, 0.9f, 1e-3f);
}

TEST_F(FeetGrounderTest, FootOverADropBringsTheHipsDown) {
    // The ground under the right foot is 0.25 lower.
    ground->SetActive(false);
    Block({-2.5f, -0.5f, 0}, {5, 1, 10});
    Block({0.05f + 2.5f, -0.75f, 0}, {5, 1, 10});
    Frames(60);
    EXPECT_NEAR(hips->position().y, 0.9f - 0.25f, 5e-3f);
    EXPECT_NEAR(Ankle(1), 0.12f - 0.25f, 5e-3f);
    EXPECT_NEAR(Ankle(0), 0.12f, 5e-3f);
    EXPECT_NEAR(grounder->pelvisOffset(), -0.25f, 5e-3f);
}

TEST_F(FeetGrounderTest, BodyAboveFlatGroundLowersItsLegsWithoutBendingThem) {
    // The body stands 0.08 above flat ground, as a character controller's skin keeps it: once
    // the hips have come down, the feet are on the ground with the legs exactly as animated.
    ground->transform()->SetPosition({0, -0.58f, 0});
    grounder->weight = 0.f;
    Frames(1);
    float animatedAnkle[2];
    Quat animated[2][3];
    for (int side = 0; side < 2; ++side) {
        animatedAnkle[side] = Ankle(side);
        animated[side][0] = feet[side]->localRotation();
        animated[side][1] = feet[side]->parent()->localRotation();
        animated[side][2] = feet[side]->parent()->parent()->localRotation();
    }
    grounder->weight = 1.f;
    Frames(120);
    EXPECT_NEAR(grounder->pelvisOffset(), -0.08f, 1e-4f);
    EXPECT_NEAR(hips->position().y, 0.9f - 0.08f, 1e-4f);
    for (int side = 0; side < 2; ++side) {
        EXPECT_NEAR(Ankle(side), animatedAnkle[side] - 0.08f, 1e-4f);
        EXPECT_EQ(feet[side]->localRotation(), animated[side][0]);
        EXPECT_EQ(feet[side]->parent()->localRotation(), animated[side][1]);
        EXPECT_EQ(feet[side]->parent()->parent()->localRotation(), animated[side][2]);
    }
    // Ground that changes under one foot is reached for again.
    Block({0.15f, -0.08f, 0}, {0.3f, 0.1f, 0.6f});  // 0.05 higher under the right foot
    Frames(30);
    EXPECT_NEAR(Ankle(1), animatedAnkle[1] - 0.08f + 0.05f, 1e-3f);
    EXPECT_NE(feet[1]->parent()->localRotation(), animated[1][1]);
}

TEST_F(FeetGrounderTest, WeightZeroAndFarGroundChangeNothing) {
    Block({-0.15f, 0.1f, 0}, {0.3f, 0.2f, 0.6f});
    grounder->weight = 0.f;
    Frames(30);
    EXPECT_NEAR(Ankle(0), 0.12f, 1e-3f);
    // Higher than maxStep is a wall, not a step: the foot stays put.
    grounder->weight = 1.f;
    Block({0.15f, 0.5f, 0}, {0.3f, 1.0f, 0.6f});
    Frames(30);
    EXPECT_NEAR(Ankle(1), 0.12f, 5e-3f);
}

TEST_F(FeetGrounderTest, OffTheGroundTheLegsPlayAsAnimatedAndTheHipsEaseBack) {
    grounder->weight = 0.f;
    Frames(1);
    const float animated[2] = {Ankle(0), Ankle(1)};
    grounder->weight = 1.f;
    // The right foot over a drop has the hips down; the left one stands on a 0.1 step.
    ground->SetActive(false);
    Block({-2.5f, -0.5f, 0}, {5, 1, 10});
    Block({0.05f + 2.5f, -0.75f, 0}, {5, 1, 10});
    Block({-0.15f, 0.05f, 0}, {0.3f, 0.1f, 0.6f});
    Frames(60);
    ASSERT_NEAR(grounder->pelvisOffset(), -0.25f, 5e-3f);
    ASSERT_NEAR(Ankle(0), animated[0] + 0.1f, 5e-3f);

    grounder->onGround = false;
    Frames(2);
    EXPECT_LT(grounder->pelvisOffset(), -0.1f) << "the hips ease back, they do not jump";
    Frames(90);
    EXPECT_EQ(grounder->pelvisOffset(), 0.f);
    EXPECT_FLOAT_EQ(hips->position().y, 0.9f);
    EXPECT_FLOAT_EQ(Ankle(0), animated[0]);
    EXPECT_FLOAT_EQ(Ankle(1), animated[1]);

    grounder->onGround = true;
    Frames(60);
    EXPECT_NEAR(grounder->pelvisOffset(), -0.25f, 5e-3f);
    EXPECT_NEAR(Ankle(0), animated[0] + 0.1f, 5e-3f);
}

TEST_F(FeetGrounderTest, GroundAHairBelowTheFeetLeavesTheHipsUntouched) {
    // 0.00005 below: no lowering worth making, so the hips keep exactly their animated height.
    ground->transform()->SetPosition({0, -0.50005f, 0});
    Frames(30);
    EXPECT_FLOAT_EQ(hips->position().y, 0.9f);
}

TEST_F(FeetGrounderTest, RunsBeforeTheHandsWhenBesideABipedIK) {
    // With a BipedIK beside it the grounder is run by the hands' solver, still once a frame.
    body->AddComponent<BipedIK>();
    Block({-0.15f, 0.1f, 0}, {0.3f, 0.2f, 0.6f});
    Frames(30);
    EXPECT_NEAR(Ankle(0), 0.32f, 5e-3f);
}

}  // namespace
}  // namespace engine::test
