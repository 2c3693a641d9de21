/*
 * Runs an Animator on a small joint hierarchy through whole scene frames and checks what reaches
 * the transforms and the listeners. The fixture builds the joints in their rest pose, adds the
 * component, gives it the test controller and records its events. A test then sets parameters by
 * name or hash and calls Frames, after which the state machine has moved and the evaluated pose
 * has been written on top of the rest pose. The other tests cover restarting, time scale, swapped
 * controllers and content that can't be found.
 */
#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

class AnimatorTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        model = GameObject::Create("Model");
        hips = GameObject::Create("Hips", model->transform())->transform();
        hips->SetLocalPosition({0, 1, 0});
        spine = GameObject::Create("Spine", hips)->transform();
        arm = GameObject::Create("LeftUpperArm", spine)->transform();
        arm->SetLocalRotation(EulerToQuat({0, 0, 90}));  // a rest pose that is not the identity
        // Added once the joints exist and hold their rest pose, because clip rotations and offsets
        // are applied relative to that pose.
        animator = model->AddComponent<Animator>();
        animator->SetController(TestController());
        connection =
            animator->onAnimationEvent.Subscribe([this](std::string_view e) { events.emplace_back(e); });
    }
    GameObject* model;
    Transform* hips;
    Transform* spine;
    Transform* arm;
    Animator* animator;
    std::vector<std::string> events;
    Connection connection;
};

TEST_F(AnimatorTest, WritesClipRotationsOnTopOfTheRestPose) {
    animator->SetInteger("State", 1);
    animator->SetTrigger("ChangeState");
    Frames(30);  // the fade is over; Run is playing
    ASSERT_TRUE(animator->IsInState("Move"));
    EXPECT_EQ(animator->boundJointCount(), 3);

    Pose expected;
    animator->stateMachine().Evaluate(expected);
    const auto& joints = animator->controller()->joints;
    const size_t armIndex = static_cast<size_t>(joints.Find("LeftUpperArm"));
    // Rest first, clip second: the clip turns the joint within its rest frame. The factors don't
    // commute in general, and the 90 degree rest is there so that a wrong order or a lost rest
    // shows.
    const Quat want = EulerToQuat({0, 0, 90}) * expected[armIndex].rotation;
    EXPECT_LT(AngleBetween(arm->localRotation(), want), 1e-2f);
    // The run swings the arm away from its rest.
    EXPECT_GT(AngleBetween(arm->localRotation(), EulerToQuat({0, 0, 90})), 5.f);
}

TEST_F(AnimatorTest, PoseJointsWorkOutTheWorldValuesTheJointsGet) {
    // Bones with length, below a parent that is not posed, turned, moved and scaled.
    spine->SetLocalPosition({0, 0.3f, 0});
    arm->SetLocalPosition({0.2f, 0.1f, 0});
    model->transform()->SetPositionAndRotation({3, 0, -2}, EulerToQuat({0, 30, 0}));
    model->transform()->SetLocalScale(Vec3(2.f));
    animator->SetInteger("State", 1);
    animator->SetTrigger("ChangeState");
    Frames(5);  // mid-fade: the pose blends two clips
    // The callback below addresses joints by these numbers. -1 means a joint the pose can't
    // follow, so all three are checked before use.
    const int h = animator->FindPoseJoint(hips), s = animator->FindPoseJoint(spine),
              a = animator->FindPoseJoint(arm);
    ASSERT_GE(h, 0);
    ASSERT_GE(s, 0);
    ASSERT_GE(a, 0);

    bool change = false;
    Vec3 armPosition{0.f}, hipsTarget{4, 1.5f, -2};
    Quat armRotation{}, spineTarget = EulerToQuat({10, 50, -20});
    // Runs after the pose is evaluated and before it reaches the transforms, so changes made here
    // are part of what is written in the same frame.
    Connection c = animator->onPoseEvaluated.Subscribe([&] {
        if (change) {
            animator->SetPoseJointPosition(h, hipsTarget);
            animator->SetPoseJointRotation(s, spineTarget);
        }
        // Read after the hips and spine are changed: the arm hangs below both, so its world values
        // must already include the two new targets.
        armPosition = animator->PoseJointPosition(a);
        armRotation = animator->PoseJointRotation(a);
    });
    // The first pass checks the values as evaluated, the second with the hips and spine
    // overridden. Only the second has targets to compare with.
    for (bool changing : {false, true}) {
        SCOPED_TRACE(changing ? "changed in the pose" : "as evaluated");
        change = changing;
        Frames(1);
        EXPECT_LT(glm::length(arm->position() - armPosition), 1e-5f);
        EXPECT_LT(AngleBetween(arm->rotation(), armRotation), 1e-2f);
        if (!changing) continue;
        EXPECT_LT(glm::length(hips->position() - hipsTarget), 1e-5f);
        EXPECT_LT(AngleBetween(spine->rotation(), spineTarget), 1e-2f);
    }

    // A posed joint below a transform the pose does not hold cannot be followed.
    Transform* shoulder = GameObject::Create("Shoulder", spine)->transform();
    arm->SetParent(shoulder, false);
    animator->Rebind();
    EXPECT_EQ(animator->FindPoseJoint(arm), -1);
    EXPECT_GE(animator->FindPoseJoint(spine), 0);
    EXPECT_EQ(animator->FindPoseJoint(shoulder), -1);
}

TEST_F(AnimatorTest, PositionOffsetsAddToTheRestPosition) {
    animator->SetTrigger("Landing");
    Frames(13);  // about 0.2 s into the landing dip
    // The rest height is 1 and the dip lowers it by 0.1 to 0.3. An offset that replaced the rest
    // position instead of adding to it would put the hips below 0.
    EXPECT_LT(hips->localPosition().y, 0.9f);
    EXPECT_GT(hips->localPosition().y, 0.7f);
    Frames(60);
    EXPECT_NEAR(hips->localPosition().y, 1.f, 1e-4f);
}

TEST_F(AnimatorTest, HashAndNameSetTheSameParameter) {
    // Being constexpr, this also proves that the hash can be worked out at compile time, so game
    // code can keep it as a constant.
    static constexpr int kState = Animator::StringToHash("State");
    animator->SetInteger(kState, 3);
    EXPECT_EQ(animator->GetInteger("State"), 3);
    animator->SetTrigger(Animator::StringToHash("Climb"));
    EXPECT_TRUE(animator->GetBool("Climb"));
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Climb"));
    EXPECT_FALSE(animator->GetBool("Climb"));
}

TEST_F(AnimatorTest, ClimbEventReachesListenersOnceAtItsTime) {
    animator->SetTrigger("Climb");
    Frames(29);  // 29/60 s < 0.5 s
    EXPECT_TRUE(events.empty());
    // 31 frames are 0.517 s, just past the event at 0.5 s. The two seconds that follow show that
    // it doesn't come again.
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"climb"}));
    Frames(120);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterIsReportedOnceAndIgnored) {
    LogCatcher log;
    animator->SetFloat("Speeed", 1.f);
    animator->SetFloat("Speeed", 2.f);
    animator->SetFloat("State", 2.f);  // an Int
    animator->SetTrigger("Grounded");  // a Bool
    // Four bad calls give three lines, as the second "Speeed" is silent. Without that, a typo in
    // per-frame code would flood the log.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(log.Contains("'Speeed' does not exist"));
    EXPECT_TRUE(log.Contains("'State' is a Int, not a Float"));
    EXPECT_TRUE(log.Contains("Model"));
    EXPECT_EQ(animator->GetInteger("State"), 0);
}

TEST_F(AnimatorTest, EnableStartsOverUnlessAskedToKeepState) {
    animator->SetTrigger("Climb");
    animator->SetFloat("MoveSpeed", 3.f);
    Frames(5);
    ASSERT_TRUE(animator->IsInState("Climb"));
    model->SetActive(false);
    model->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Starting over covers the parameters too: 3 goes back to the controller's default of 1.
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 1.f);

    animator->keepStateOnDisable = true;
    animator->SetTrigger("Climb");
    Frames(5);
    // Switches the component this time, where the first half switched the whole object; both
    // routes pass through disable and enable.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->IsInState("Climb"));
}

TEST_F(AnimatorTest, GameTimeStandsStillAtTimeScaleZeroUnlessUnscaled) {
    animator->SetTrigger("Climb");
    Frames(1);
    Time::SetTimeScale(0.f);
    const double t = animator->currentNormalizedTime();
    Frames(10);
    EXPECT_DOUBLE_EQ(animator->currentNormalizedTime(), t);
    animator->unscaledTime = true;
    Frames(10);
    // Climb lasts 1 s at normal speed, so normalised time equals seconds and ten frames add 10/60,
    // even though the time scale is still 0.
    EXPECT_NEAR(animator->currentNormalizedTime() - t, 10.0 / 60.0, 1e-4);
}

TEST_F(AnimatorTest, ChangingTheControllerKeepsTheRestPose) {
    animator->SetTrigger("Climb");
    Frames(40);  // the arm is far from rest now
    // Swapped while the arm is in mid-climb. Taking the rest pose anew from the transforms at this
    // point would make the climb pose the new rest.
    animator->SetController(TestController());
    Frames(1);
    // Idle does not move the arm: it is back at its true rest, not at the climb pose.
    EXPECT_LT(AngleBetween(arm->localRotation(), EulerToQuat({0, 0, 90})), 1e-2f);
}

TEST_F(AnimatorTest, MissingJointsAndStatesAreReportedWithoutHarm) {
    LogCatcher log;
    GameObject* bare = GameObject::Create("Bare");
    Animator* a = bare->AddComponent<Animator>();
    a->SetController(TestController());
    a->Play("Nowhere");
    Frames(3);
    EXPECT_TRUE(log.Contains("joints not found"));
    EXPECT_TRUE(log.Contains("no state 'Nowhere'"));
    EXPECT_EQ(a->boundJointCount(), 0);
    // An unknown state name leaves the machine where it was, and it goes on running with no joint
    // bound.
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, MissingControllerFileIsReported) {
    LogCatcher log;
    animator->SetControllerPath("Animations/DoesNotExist");
    Frames(2);
    EXPECT_TRUE(log.Contains("content/Animations/DoesNotExist.json"));
    // The path is given without folder or extension; the message shows the full one. The
    // controller set in SetUp doesn't stay on after the failed load.
    EXPECT_EQ(animator->controller(), nullptr);
}

}  // namespace
}  // namespace engine::test
