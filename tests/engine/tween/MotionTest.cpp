// Transform builders end where they should; jumps hop; shakes and punches return to rest,
// shakes repeat exactly with the same seed; delayed calls fire once, on game or real time.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/DelayedCall.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::tween::test {
namespace {

// Runs tweens on a real transform by stepping time by hand, then compares the pose with values
// worked out on paper. Most tests use linear easing, so that half the time means half the way.
// Rotations are compared by the angle between them, because a quaternion and its negative describe
// the same rotation. Shakes draw random numbers, so their tests fix the seed or pass in a source
// of their own.
void ExpectSameRotation(Quat a, Quat b) {
    EXPECT_LT(AngleBetween(a, b), 0.05f);
}

// The moved object hangs under a parent at x = 10, so a builder that mixes up world and local
// space lands 10 units off.
class MotionTest : public TweenTest {
protected:
    GameObject* parent = nullptr;
    Transform* t = nullptr;
    void SetUp() override {
        TweenTest::SetUp();
        parent = GameObject::Create("parent");
        parent->transform()->SetPosition({10, 0, 0});
        t = GameObject::Create("moved", parent->transform())->transform();
    }
};

TEST_F(MotionTest, TransformBuildersEndOnTheirTargets) {
    Move(t, {1, 2, 3}, 0.5f);
    Step(0.5f);
    EXPECT_EQ(t->position(), Vec3(1, 2, 3));
    LocalMove(t, {1, 2, 3}, 0.5f);
    // Runs together with the local move: tweens on different properties of one transform must not
    // disturb each other.
    Scale(t, 2.f, 0.5f);
    Step(0.5f);
    EXPECT_EQ(t->localPosition(), Vec3(1, 2, 3));
    // World position is the parent's (10, 0, 0) plus the local (1, 2, 3), hence a tolerance here
    // but exact equality for the value the tween sets.
    ExpectNear(t->position(), {11, 2, 3});
    EXPECT_EQ(t->localScale(), Vec3(2.f));
    const Quat target = EulerToQuat({0, 90, 0});
    Rotate(t, target, 0.5f);
    Step(0.5f);
    ExpectSameRotation(t->rotation(), target);
    LocalRotate(t, Vec3(30, 0, 0), 0.5f);
    Step(0.5f);
    ExpectSameRotation(t->localRotation(), EulerToQuat({30, 0, 0}));
}

TEST_F(MotionTest, RotateByTurnsTheWholeWayRoundAndFastTakesTheShortWay) {
    struct Case {
        const char* name;
        // A plain function pointer suffices as the lambdas capture nothing; the tween is made only
        // inside the loop, after the reset.
        Tween (*make)(Transform*);
        float yawAtHalf;  // yaw halfway, in (-180, 180]
        float yawAtEnd;
    };
    const Case cases[] = {
        {"LocalRotateBy 360",
         [](Transform* tr) {
             return LocalRotateBy(tr, {0, 360, 0}, 1.f);
         },
         180.f, 0.f},
        {"RotateBy -360",
         [](Transform* tr) {
             return RotateBy(tr, {0, -360, 0}, 1.f);
         },
         180.f, 0.f},
        {"Fast to 270", [](Transform* tr) { return LocalRotate(tr, Vec3(0, 270, 0), 1.f); }, -45.f, -90.f},
        {"FastBeyond360 to 270",
         [](Transform* tr) { return LocalRotate(tr, Vec3(0, 270, 0), 1.f, RotateMode::FastBeyond360); },
         135.f, -90.f},
    };
    // Folds the Euler yaw into the signed range used by the table, so 270 reads as -90.
    auto yaw = [this] { return DeltaAngle(0.f, t->localEulerAngles().y); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's tween before the rotation is put back, so each case starts
        // from rest.
        Tweens::Reset();
        t->SetLocalRotation(IdentityQuat());
        c.make(t).SetEase(Ease::Linear);
        Step(0.25f);
        Step(0.25f);
        // Takes the difference as an angle, because the half-turn cases may read as 180 or -180,
        // which are the same yaw.
        EXPECT_NEAR(DeltaAngle(c.yawAtHalf, yaw()), 0.f, 0.05f);
        Step(0.5f);
        EXPECT_NEAR(DeltaAngle(c.yawAtEnd, yaw()), 0.f, 0.05f);
    }
}

TEST_F(MotionTest, SpinningForeverAddsToTheStartingRotation) {
    // The tilt makes the order of multiplication matter: the expected value has the spin on the
    // right, about the object's own tilted axis.
    t->SetLocalRotation(EulerToQuat({20, 0, 0}));
    LocalRotateBy(t, {0, 0, 360}, 1.f).SetEase(Ease::Linear).SetLoops(-1);
    Step(0.25f, 6);  // 1.5 turns
    ExpectSameRotation(t->localRotation(), EulerToQuat({20, 0, 0}) * EulerToQuat({0, 0, 180}));
}

TEST_F(MotionTest, JumpHopsAndLandsOnItsEnd) {
    t->SetPosition({0, 1, 0});
    Jump(t, {4, 1, 0}, 2.f, 2, 1.f).SetEase(Ease::Linear);
    Step(0.25f);  // top of the first hop
    ExpectNear(t->position(), {1, 3, 0});
    Step(0.25f);  // between hops: back on the line
    ExpectNear(t->position(), {2, 1, 0});
    // A quarter into the second hop: x is 4 * 0.625 = 2.5, and the parabola adds 4 * 2 * 0.25 *
    // 0.75 = 1.5 to the base height of 1.
    Step(0.125f);
    ExpectNear(t->position(), {2.5f, 2.5f, 0});
    Step(0.375f);
    EXPECT_EQ(t->position(), Vec3(4, 1, 0));
}

// Records one whole shake, 20 steps of 0.05 s for a duration of 1 s. Old tweens go first, then
// position and seed are set, and only then is the shake made; seeding any later could let it draw
// numbers from the earlier state.
std::vector<Vec3> ShakeTrace(std::uint64_t seed, Transform* tr) {
    Tweens::Reset();
    tr->SetLocalPosition({0, 0, 0});
    Random::InitState(seed);
    ShakeLocalPosition(tr, 1.f, 0.5f, 10, 90.f, true).SetEase(Ease::Linear);
    std::vector<Vec3> trace;
    for (int i = 0; i < 20; ++i) {
        Tweens::Update(UpdateType::Normal, 0.05f, 0.05f);
        trace.push_back(tr->localPosition());
    }
    return trace;
}

TEST_F(MotionTest, ShakeRepeatsWithTheSameSeedAndDiffersWithAnother) {
    const auto a = ShakeTrace(42, t);
    const auto b = ShakeTrace(42, t);
    const auto c = ShakeTrace(43, t);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float largest = 0.f;
    for (const Vec3& p : a) largest = std::max(largest, glm::length(p));
    EXPECT_GT(largest, 0.2f);
    // With at most 0.5 on each axis, the farthest point is the corner of a cube, 0.5 * sqrt(3),
    // about 0.866.
    EXPECT_LE(largest, 0.5f * std::sqrt(3.f) + 1e-4f);
    EXPECT_EQ(a.back(), Vec3(0.f));  // back at rest
}

TEST_F(MotionTest, ShakeWithItsOwnSourceIgnoresOtherDraws) {
    auto trace = [this](bool drawInBetween) {
        Tweens::Reset();
        t->SetLocalPosition({0, 0, 0});
        // A fresh source with the same seed in each run; only the extra draw from the shared
        // generator differs between the two runs.
        RandomSource source(7);
        if (drawInBetween) Random::Value();
        ShakeLocalPosition(t, 0.5f, Vec3(1, 1, 0), 20, 45.f, false, &source).SetEase(Ease::Linear);
        Step(0.1f);
        return t->localPosition();
    };
    const Vec3 first = trace(false);
    EXPECT_EQ(first, trace(true));
    EXPECT_EQ(first.z, 0.f);  // no strength on z
}

TEST_F(MotionTest, ShakeFadesOutAndPunchSpringsBack) {
    RandomSource source(3);
    ShakeLocalRotation(t, 1.f, 30.f, 10, 90.f, true, &source).SetEase(Ease::Linear);
    Step(0.1f);
    const float early = AngleBetween(t->localRotation(), IdentityQuat());
    // The three steps add up to the full second: 0.1, then 0.85 near the end of the fade, then 1.0
    // at rest.
    Step(0.75f);
    const float late = AngleBetween(t->localRotation(), IdentityQuat());
    EXPECT_GT(early, late);
    Step(0.15f);
    ExpectSameRotation(t->localRotation(), IdentityQuat());

    t->SetLocalScale(Vec3(1.f));
    PunchScale(t, Vec3(0.5f), 1.f, 10, 0.5f).SetEase(Ease::Linear);
    Step(0.1f);
    ExpectNear(t->localScale(), Vec3(1.5f));  // the first key is the full punch
    Step(0.1f);
    // Below rest by the punch of 0.5, times the elasticity of 0.5, times a decay of 8/9: 1 -
    // 0.2222 = 0.7778.
    ExpectNear(t->localScale(), Vec3(1.f - 0.5f * 0.5f * 8.f / 9.f));  // springs back past rest, scaled
    Step(0.8f);
    EXPECT_EQ(t->localScale(), Vec3(1.f));
}

TEST_F(MotionTest, ColourAlphaAndFloatTweens) {
    Color c{0.2f, 0.4f, 0.6f, 1.f};
    // The lambdas hold a reference to c, so it must outlive the tween.
    ToAlpha([&] { return c; }, [&](Color v) { c = v; }, 0.f, 1.f).SetEase(Ease::Linear);
    Step(0.5f);
    c.r = 0.9f;  // someone else changes red meanwhile; the alpha tween keeps it
    Step(0.5f);
    EXPECT_EQ(c, Color(0.9f, 0.4f, 0.6f, 0.f));
    To([&] { return c; }, [&](Color v) { c = v; }, Color::White(), 1.f);
    Step(1.f);
    EXPECT_EQ(c, Color::White());
    std::vector<int> shown;
    // The setter runs once per step and first after a step has passed, so the list starts at 4 and
    // the starting value 5 is not reported.
    Float(5.f, 0.f, 5.f, [&](float v) {
        shown.push_back(static_cast<int>(std::ceil(v)));
    }).SetEase(Ease::Linear);
    Step(1.f, 5);
    EXPECT_EQ(shown, (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST_F(MotionTest, DelayedCallsFireOnceOnGameOrRealTime) {
    int game = 0, real = 0, cancelled = 0, now = 0;
    DelayedCall(0.2f, [&] { ++game; });
    DelayedCall(
        0.2f, [&] { ++real; }, true);
    Tween cancel = DelayedCall(0.1f, [&] { ++cancelled; });
    Tween early = DelayedCall(10.f, [&] { ++now; });
    cancel.Kill();
    // Completing runs the callback at once, long before its 10 seconds are up, while the killed
    // call must stay silent.
    early.Complete();
    EXPECT_EQ(now, 1);
    // With game time stopped, only the call created with the real-time flag can advance.
    Time::SetTimeScale(0.f);
    Frames(11);
    // Eleven frames are about 0.183 s, just short of the 0.2 s delay.
    EXPECT_EQ(real, 0);
    Frames(1);  // 12 frames of 1/60 s: 0.2 s of real time
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    Time::SetTimeScale(1.f);
    Frames(12);
    // A further second of frames would expose a call that fires twice or a cancelled one that
    // still runs.
    Frames(60);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(now, 1);
}

TEST_F(MotionTest, NullTransformMakesNoTween) {
    EXPECT_FALSE(Move(nullptr, {1, 0, 0}, 1.f).IsActive());
    // An empty getter is treated like a null transform: the caller gets an inactive handle and
    // nothing is registered.
    EXPECT_FALSE(To(
                     std::function<float()>{}, [](float) {}, 1.f, 1.f)
                     .IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::tween::test
