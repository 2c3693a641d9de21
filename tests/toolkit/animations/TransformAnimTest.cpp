// Animations that move a transform: where the swing, pulse, spin, bob, shake and spring stand
// at known times, what Stop leaves behind, and which run on real or game time.
#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "tests/toolkit/animations/AnimationTestSupport.h"
#include "toolkit/Animations/ClockWiseAnimation.h"
#include "toolkit/Animations/ScaleAnim.h"
#include "toolkit/Animations/ShakingAnim.h"
#include "toolkit/Animations/SpinningAnim.h"
#include "toolkit/Animations/SpringAnimation.h"
#include "toolkit/Animations/YoYoAnimation.h"

namespace OrvikExtension::Animation::test {
namespace {

using engine::Vec3;
using engine::test::CallLog;
using TransformAnimTest = AnimationTest;

// Compare the result through AngleDiff and not directly, since an Euler angle read back can differ
// from the one set by a full turn.
float LocalZ(const engine::Component* c) {
    return c->transform()->localEulerAngles().z;
}

// The waits add up to 0.25, 0.5, 1.0 and 1.5 s with a timeDo of 0.5 s. The last check is the
// second arrival at 15 degrees, which a swing that ended after one round trip would miss.
TEST_F(TransformAnimTest, ClockWiseSwingsFromMinusFifteenToFifteenAndBackEveryHalfSecond) {
    auto* swing = MakeStopped<ClockWiseAnimation>();
    swing->Play();
    EXPECT_NEAR(AngleDiff(LocalZ(swing), -15.f), 0.f, 1e-3f) << "at 0";
    Seconds(0.25);
    EXPECT_NEAR(AngleDiff(LocalZ(swing), 0.f), 0.f, 1e-2f) << "half way, in-out-sine";
    Seconds(0.25);
    EXPECT_NEAR(AngleDiff(LocalZ(swing), 15.f), 0.f, 1e-2f) << "at timeDo";
    Seconds(0.5);
    EXPECT_NEAR(AngleDiff(LocalZ(swing), -15.f), 0.f, 1e-2f) << "at 2 timeDo";
    Seconds(0.5);
    EXPECT_NEAR(AngleDiff(LocalZ(swing), 15.f), 0.f, 1e-2f) << "and again, forever";
}

// Both ends of the swing hold X at 20, so X must still be 20 after Stop, while Z goes to
// rootAngle. The value 5 is neither end of the swing nor its middle, so it can come only from
// Stop.
TEST_F(TransformAnimTest, ClockWiseStopLeavesTheZAngleAtRootAngleAndKeepsXAndY) {
    auto* swing = Make<ClockWiseAnimation>([](ClockWiseAnimation& a) {
        a.startAngle = {20.f, 0.f, -15.f};
        a.endAngle = {20.f, 0.f, 15.f};
        a.rootAngle = 5.f;
    });
    Seconds(0.3);
    swing->Stop();
    const Vec3 euler = swing->transform()->localEulerAngles();
    EXPECT_NEAR(AngleDiff(euler.z, 5.f), 0.f, 1e-3f);
    EXPECT_NEAR(AngleDiff(euler.x, 20.f), 0.f, 1e-3f);
    Seconds(0.3);
    EXPECT_NEAR(AngleDiff(LocalZ(swing), 5.f), 0.f, 1e-3f) << "nothing swings after Stop";
}

TEST_F(TransformAnimTest, SwingsAndPulsesKeepGoingWhileTheGameIsPaused) {
    auto* swing = MakeStopped<ClockWiseAnimation>();
    auto* pulse = MakeStopped<ScaleAnim>();
    // Set before either Play, so no part of the motion can come from game time.
    engine::Time::SetTimeScale(0.f);
    swing->Play();
    pulse->Play();
    Seconds(0.5);
    EXPECT_NEAR(AngleDiff(LocalZ(swing), 15.f), 0.f, 1e-2f);
    EXPECT_NEAR(pulse->transform()->localScale().y, 0.9f, 1e-3f);
}

TEST_F(TransformAnimTest, ScalePulsesToTargetAndBackAndStopRestoresTheOriginalScale) {
    auto* pulse = MakeStopped<ScaleAnim>();
    // A scale the pulse does not use, so that the 1 read after Play shows originalScale being
    // applied over whatever the transform held.
    pulse->transform()->SetLocalScale(Vec3(3.f));
    pulse->Play();
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 1.f) << "Play starts from originalScale";
    Seconds(0.5);
    EXPECT_NEAR(pulse->transform()->localScale().z, 0.9f, 1e-3f);
    Seconds(0.5);
    EXPECT_NEAR(pulse->transform()->localScale().z, 1.f, 1e-3f);
    // Leaves the scale between 1 and 0.9, so Stop has something to restore.
    Seconds(0.2);
    pulse->Stop();
    EXPECT_EQ(pulse->transform()->localScale(), Vec3(1.f));
}

// With a timeDo of 2 s a quarter turn takes 0.5 s. Each row starts from a rotation tilted 30
// degrees about Y, so a spin that overwrote the starting rotation instead of adding to it would be
// found out.
TEST_F(TransformAnimTest, SpinningTurnsExactly360PerTimeDoAddedToTheStartingRotation) {
    struct Case {
        const char* name;
        bool x, y, z, reverse;
        Vec3 quarterTurn;  // own-axis Euler degrees after timeDo / 4
    };
    const Case cases[] = {
        {"about Z", false, false, true, false, {0.f, 0.f, 90.f}},
        {"about Z, reversed", false, false, true, true, {0.f, 0.f, -90.f}},
        {"about Y", false, true, false, false, {0.f, 90.f, 0.f}},
        {"about X, reversed", true, false, false, true, {-90.f, 0.f, 0.f}},
        {"no axis", false, false, false, false, {0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count of active tweens below is for this row alone, so nothing may be left over from
        // the row before.
        engine::tween::Tweens::Reset();
        const engine::Quat tilted = engine::EulerToQuat({0.f, 30.f, 0.f});
        auto* spin = Make<SpinningAnim>([&](SpinningAnim& a) {
            a.transform()->SetLocalRotation(tilted);
            a.spinX = c.x;
            a.spinY = c.y;
            a.spinZ = c.z;
            // All three reverse flags are set together, though a row turns about one axis at most.
            // A flag for an axis that is not spinning must therefore have no effect.
            a.reverseX = a.reverseY = a.reverseZ = c.reverse;
            a.timeDo = 2.f;
        });
        EXPECT_LT(engine::AngleBetween(spin->rootRotation, tilted), 1e-3f) << "root taken on creation";
        Frames(1);  // starts; the first frame moves it by a frame
        Seconds(0.5 - 1.0 / 60.0);
        // The turn is multiplied on the right, which makes it a turn about the object's own axes.
        // With the factors swapped it would go about the parent's axes and, for the X and Z rows,
        // end elsewhere because of the tilt.
        const engine::Quat expected = tilted * engine::EulerToQuat(c.quarterTurn);
        EXPECT_LT(engine::AngleBetween(spin->transform()->localRotation(), expected), 0.05f);
        EXPECT_TRUE(engine::tween::Tweens::ActiveCount() == 1) << "the spin plays, even about no axis";
        Seconds(1.5);
        EXPECT_LT(engine::AngleBetween(spin->transform()->localRotation(), tilted), 0.05f) << "a full turn";
        // Another quarter turn, so that in the spinning rows Stop has 90 degrees to undo.
        Seconds(0.5);
        spin->Stop();
        EXPECT_LT(engine::AngleBetween(spin->transform()->localRotation(), tilted), 1e-3f) << "Stop: root";
        engine::Object::Destroy(spin->gameObject());
        Frames(1);
    }
}

// A timeDo of 4 s is 90 degrees a second. A replay that went on from the current rotation would
// reach 180 after the second wait, and one that left the old tween running would show two active
// tweens.
TEST_F(TransformAnimTest, SpinningPlayedAgainStartsFromItsRootRotation) {
    auto* spin = Make<SpinningAnim>([](SpinningAnim& a) {
        a.spinZ = true;
        a.timeDo = 4.f;
    });
    Seconds(1.0);
    spin->Play();
    Seconds(1.0);
    EXPECT_NEAR(AngleDiff(LocalZ(spin), 90.f), 0.f, 0.1f) << "a quarter turn from the root, not half";
    EXPECT_EQ(engine::tween::Tweens::ActiveCount(), 1);
}

TEST_F(TransformAnimTest, YoYoBobsATenthUpwardsOneSecondEachWayByDefault) {
    auto* bob = MakeStopped<YoYoAnimation>();
    bob->transform()->SetLocalPosition({1.f, 2.f, 3.f});
    bob->Play();
    EXPECT_NEAR(bob->transform()->localPosition().y, 2.f, 1e-5f);
    Seconds(1.0);
    EXPECT_NEAR(bob->transform()->localPosition().y, 2.1f, 1e-4f);
    Seconds(1.0);
    EXPECT_NEAR(bob->transform()->localPosition().y, 2.f, 1e-4f);
    Seconds(0.5);
    EXPECT_NEAR(bob->transform()->localPosition().y, 2.05f, 1e-4f) << "in-out-sine: half way at half time";
    EXPECT_FLOAT_EQ(bob->transform()->localPosition().x, 1.f);
    EXPECT_FLOAT_EQ(bob->transform()->localPosition().z, 3.f);
    bob->Stop();
    // Unlike the pulse and the spin, which go back to their original state, the bob stays where
    // Stop finds it, so the place is read here and compared later.
    const float stoppedAt = bob->transform()->localPosition().y;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(bob->transform()->localPosition().y, stoppedAt) << "Stop ends the move where it is";
}

TEST_F(TransformAnimTest, YoYoPointsFollowPivotAxisAndReverse) {
    struct Case {
        const char* name;
        AnimAxis axis;
        AnimPivot pivot;
        bool reverse;
        Vec3 first, second;
    };
    // With a distance of 1 the pivot decides where the resting place lies in the range: at its low
    // end (Positive), in its middle (Center, half a unit each way) or at its high end (Negative).
    // Reverse swaps the two points and keeps the range.
    const Vec3 L{1.f, 2.f, 3.f};
    const Case cases[] = {
        {"positive Y", AnimAxis::Y, AnimPivot::Positive, false, L, L + Vec3(0, 1, 0)},
        {"center X", AnimAxis::X, AnimPivot::Center, false, L - Vec3(0.5f, 0, 0), L + Vec3(0.5f, 0, 0)},
        {"negative Z", AnimAxis::Z, AnimPivot::Negative, false, L - Vec3(0, 0, 1), L},
        {"positive Y reversed", AnimAxis::Y, AnimPivot::Positive, true, L + Vec3(0, 1, 0), L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Not attached to any object, so Points has to work from its argument and the fields alone
        // and may not read the transform.
        YoYoAnimation bob;
        bob.distance = 1.f;
        bob.axis = c.axis;
        bob.pivot = c.pivot;
        bob.reverse = c.reverse;
        const auto [first, second] = bob.Points(L);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST_F(TransformAnimTest, YoYoWaitsItsDelayAndStaysAtEachEnd) {
    auto* bob = MakeStopped<YoYoAnimation>();
    bob->distance = 1.f;
    bob->pivot = AnimPivot::Center;
    bob->ease = engine::tween::Ease::Linear;
    bob->timeDelay = 0.5f;
    bob->useStay = true;
    // The stays are numbered by the move they follow, not by the point. timeStay1 comes after the
    // first move, at the second point, and timeStay2 after the move back, at the first point.
    bob->timeStay1 = 0.25f;
    bob->timeStay2 = 0.5f;
    bob->Play();
    EXPECT_FLOAT_EQ(bob->transform()->localPosition().y, -0.5f) << "at the first point at once";
    // The seconds are waits from one row to the next, not times since Play. Added up they are 0.5,
    // 1.0, 1.5, 1.75, 2.75, 3.0, 3.25 and 3.75 s.
    const std::pair<double, float> timeline[] = {
        {0.5, -0.5f},   // the delay
        {0.5, 0.f},     // half the first move
        {0.5, 0.5f},    // at the second point
        {0.25, 0.5f},   // its stay
        {1.0, -0.5f},   // back
        {0.25, -0.5f},  // half its stay at the first point
        {0.25, -0.5f},  // end of that stay
        {0.5, 0.f},     // the next bob, with no delay this time
    };
    for (auto [seconds, y] : timeline) {
        Seconds(seconds);
        EXPECT_NEAR(bob->transform()->localPosition().y, y, 1e-3f) << "at " << engine::Time::unscaledTime();
    }
}

// Both bobs play with the time scale at 0, so the flag alone decides which of them moves.
TEST_F(TransformAnimTest, YoYoRunsOnGameTimeUnlessAlwaysUpdated) {
    auto* realTime = MakeStopped<YoYoAnimation>("real");
    auto* gameTime = MakeStopped<YoYoAnimation>("game");
    gameTime->alwayUpdate = false;
    engine::Time::SetTimeScale(0.f);
    realTime->Play();
    gameTime->Play();
    Seconds(1.0);
    EXPECT_NEAR(realTime->transform()->localPosition().y, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(gameTime->transform()->localPosition().y, 0.f);
}

TEST_F(TransformAnimTest, YoYoKeepsItsRestingPointsAcrossStopsAndReplays) {
    // A screen hidden and shown while its bob runs: before, each replay started from where the
    // stop left the object, and the range crept upwards with every round.
    auto* bob = Make<YoYoAnimation>([](YoYoAnimation& a) {
        a.startInEnable = true;
        a.transform()->SetLocalPosition({0.f, 1.f, 0.f});
    });
    // Each round hides the bob half way up, 0.05 above its first point. If a replay took that
    // place as its new rest, the start would have crept from 1 to 1.15 after three rounds.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Seconds(0.5);
        bob->gameObject()->SetActive(false);
        bob->gameObject()->SetActive(true);
        EXPECT_NEAR(bob->transform()->localPosition().y, 1.f, 1e-5f) << "replayed from the first point";
    }
    // Both start beyond the wrong side of the expected range, so the first frame replaces them.
    float low = 10.f, high = -10.f;
    // A full bob is 2 s or 120 frames, so 130 frames are sure to pass through both ends.
    for (int frame = 0; frame < 130; ++frame) {
        Frames(1);
        low = std::min(low, bob->transform()->localPosition().y);
        high = std::max(high, bob->transform()->localPosition().y);
    }
    EXPECT_NEAR(low, 1.f, 1e-4f);
    EXPECT_NEAR(high, 1.1f, 1e-4f);

    // Code that moves the object on purpose asks for a new resting place.
    bob->Stop();
    bob->transform()->SetLocalPosition({0.f, 3.f, 0.f});
    // Without this call Play would reuse the resting place kept from before and send the object
    // back to the range from 1 to 1.1.
    bob->ResetRestPosition();
    bob->Play();
    Seconds(1.0);
    EXPECT_NEAR(bob->transform()->localPosition().y, 3.1f, 1e-4f);
}

TEST_F(TransformAnimTest, ShakeStaysWithinItsStrengthOnGameTimeAndStopRestoresTheRoot) {
    auto* shake = Make<ShakingAnim>([](ShakingAnim& a) {
        a.transform()->SetLocalPosition({0.f, 1.f, 0.f});
        a.timeDo = 0.5f;
        a.strength = 0.2f;
    });
    EXPECT_EQ(shake->rootPosition, Vec3(0.f, 1.f, 0.f));
    // The limits below would also hold for an object that never moved, so real movement is tracked
    // separately.
    bool moved = false;
    // 90 frames are 1.5 s, three times timeDo, so the joins between one shake and the next are
    // held to the limit as well. The limit applies to each axis, not to the length of the offset.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        const Vec3 offset = shake->transform()->localPosition() - shake->rootPosition;
        moved = moved || glm::length(offset) > 1e-3f;
        ASSERT_LE(std::abs(offset.x), 0.2f + 1e-4f);
        ASSERT_LE(std::abs(offset.y), 0.2f + 1e-4f);
        ASSERT_LE(std::abs(offset.z), 0.2f + 1e-4f);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(shake->IsPlaying()) << "repeats forever";

    engine::Time::SetTimeScale(0.f);
    const Vec3 frozen = shake->transform()->localPosition();
    Frames(10);
    EXPECT_EQ(shake->transform()->localPosition(), frozen) << "game time: a paused game stops the shake";

    // The time scale is still 0 here, so the root position must be written by Stop itself and not
    // by a tween that needs game time.
    shake->Stop();
    EXPECT_EQ(shake->transform()->localPosition(), Vec3(0.f, 1.f, 0.f));
}

// The spring is played by hand and takes a callback, so these tests create it directly and note
// its finishes in a log. Neither the object nor the log is shared between tests.
class SpringAnimationTest : public AnimationTest {
protected:
    SpringAnimation* spring = nullptr;
    CallLog log;
    void SetUp() override {
        AnimationTest::SetUp();
        spring = engine::GameObject::Create("spring")->AddComponent<SpringAnimation>();
    }
    // The text is copied into the callback but the log is reached through the fixture, so the
    // callback must not be run after the test has ended.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

// The spring takes 0.1 s to grow to 1.2 and 0.2 s to shrink back, so 0.2 s after Play it is half
// way down at 1.1. The scale of 5 set first shows that Play begins from originalScale.
TEST_F(SpringAnimationTest, GrowsThenShrinksBackThenRunsFinishOnce) {
    spring->transform()->SetLocalScale(Vec3(5.f));
    spring->Play(Note("done"));
    EXPECT_EQ(spring->transform()->localScale(), Vec3(1.f));
    Seconds(0.1);
    EXPECT_NEAR(spring->transform()->localScale().x, 1.2f, 1e-3f);
    EXPECT_TRUE(log.empty());
    Seconds(0.1);
    EXPECT_NEAR(spring->transform()->localScale().x, 1.1f, 1e-3f) << "half way back, in-out-sine";
    Seconds(0.1);
    EXPECT_NEAR(spring->transform()->localScale().x, 1.f, 1e-5f);
    EXPECT_EQ(log, CallLog{"done"});
    Seconds(1.0);
    EXPECT_EQ(log, CallLog{"done"}) << "one shot";
    EXPECT_FALSE(spring->IsPlaying());
}

// The order matters: the running spring is ended and its finish called before the new one begins.
// The second then needs its full 0.3 s, and its finish is not lost or called early.
TEST_F(SpringAnimationTest, PlayingAgainCompletesTheRunningSpringFirst) {
    spring->Play(Note("first"));
    Seconds(0.05);
    spring->Play(Note("second"));
    EXPECT_EQ(log, CallLog{"first"}) << "the running spring completed at once";
    EXPECT_EQ(spring->transform()->localScale(), Vec3(1.f));
    Seconds(0.3);
    EXPECT_EQ(log, (CallLog{"first", "second"}));
    EXPECT_EQ(engine::tween::Tweens::ActiveCount(), 0) << "no second tween left fighting over the scale";
}

TEST_F(SpringAnimationTest, AFinishThatPlaysAgainStartsAFreshSpring) {
    int plays = 0;
    std::function<void()> again;
    // Captures by reference, its own variable included, so both locals must outlive the last
    // spring. Three springs of 0.3 s end at 0.9 s, within the wait of 1 s, and the third finish
    // starts nothing.
    again = [&] {
        if (++plays < 3) spring->Play(again);
    };
    spring->Play(again);
    Seconds(1.0);
    EXPECT_EQ(plays, 3);
    spring->Play(Note("mid"));
    spring->Stop();
    EXPECT_EQ(log, CallLog{"mid"}) << "Stop completes at once";
    EXPECT_EQ(spring->transform()->localScale(), Vec3(1.f));
}

// The factor applies to each axis of the current scale: (2, 1, 4) * 1.5 = (3, 1.5, 6). Uneven
// values would expose a version that took one axis for all of them.
TEST_F(SpringAnimationTest, SetUpScaleTakesTheCurrentScale) {
    spring->transform()->SetLocalScale({2.f, 1.f, 4.f});
    spring->SetUpScale(1.5f);
    EXPECT_EQ(spring->originalScale, Vec3(2.f, 1.f, 4.f));
    EXPECT_EQ(spring->scaleUp, Vec3(3.f, 1.5f, 6.f));
    // An empty callback is allowed; the spring then ends without calling anything.
    spring->Play({});
    Seconds(0.1);
    EXPECT_NEAR(spring->transform()->localScale().z, 6.f, 1e-3f);
}

TEST_F(SpringAnimationTest, ADisabledSpringCompletesAndADestroyedOneRunsNothingMore) {
    spring->Play(Note("disabled"));
    Seconds(0.05);
    // A disable completes the spring within the call, finish included, where a tween-driven loop
    // would keep running. Code waiting for the finish is therefore not left hanging when the
    // object is hidden.
    spring->gameObject()->SetActive(false);
    EXPECT_EQ(log, CallLog{"disabled"});
    EXPECT_EQ(spring->transform()->localScale(), Vec3(1.f));

    spring->gameObject()->SetActive(true);
    spring->Play(Note("destroyed"));
    Seconds(0.05);
    engine::Object::Destroy(spring->gameObject());
    Seconds(0.5);
    EXPECT_EQ(engine::tween::Tweens::ActiveCount(), 0);
}

TEST_F(TransformAnimTest, DestroyingAnimatedObjectsMidWayLeavesNoTweenBehind) {
    Make<ClockWiseAnimation>([](ClockWiseAnimation&) {}, "swing");
    Make<ScaleAnim>([](ScaleAnim&) {}, "pulse");
    Make<SpinningAnim>([](SpinningAnim& a) { a.spinY = true; }, "spin");
    Make<YoYoAnimation>([](YoYoAnimation&) {}, "bob");
    // The longer timeDo keeps the first shake running at 0.3 s, when the tweens are counted.
    Make<ShakingAnim>([](ShakingAnim& a) { a.timeDo = 1.f; }, "shake");
    Seconds(0.3);
    // One tween for each of the five animations. Checking this first gives the later 0 its
    // meaning, since it shows that there was something to clean up.
    EXPECT_EQ(engine::tween::Tweens::ActiveCount(), 5);
    for (const char* name : {"swing", "pulse", "spin", "bob", "shake"})
        engine::Object::Destroy(scene.Find(name));
    Seconds(0.5);
    EXPECT_EQ(engine::tween::Tweens::ActiveCount(), 0);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace OrvikExtension::Animation::test
