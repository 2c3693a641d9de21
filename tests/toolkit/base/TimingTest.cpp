/*
 * Checks the gates that limit how often something may happen. The time-based callers open only
 * when game time is strictly past nextTime, and a success moves nextTime on by a fixed or random
 * delay. Their tests step the scene clock with Frames and compare against engine::Time::time().
 * FrameDelayer needs no clock, since it counts its own Check calls.
 */
#include "ToolkitTestSupport.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "toolkit/Timing/DelayCaller.h"
#include "toolkit/Timing/FrameDelayer.h"
#include "toolkit/Timing/RandomDelayCaller.h"

namespace OrvikExtension::test {
namespace {

using TimingTest = engine::test::SceneTest;
constexpr double kFrame = 1.0 / 60.0;

TEST_F(TimingTest, ADelayCallerOpensOnceTimeIsPastZeroThenEveryDelay) {
    DelayCaller caller(0.1f);
    EXPECT_FALSE(caller.Call()) << "game time 0 is not past nextTime 0";
    Frames(1);
    EXPECT_TRUE(caller.Call());
    const double opened = engine::Time::time();
    EXPECT_DOUBLE_EQ(caller.nextTime, opened + 0.1f);

    // The next success is the first frame strictly after nextTime.
    std::vector<double> successes;
    // Forty frames are about 0.67 s, room for several openings 0.1 s apart, so the two needed
    // below are sure to fit.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        if (caller.Call()) successes.push_back(engine::Time::time());
    }
    ASSERT_GE(successes.size(), 2u);
    EXPECT_GT(successes[0], opened + 0.1f);
    // The gate can only be noticed open on a frame, so it may be up to one frame late; 1e-9
    // absorbs rounding.
    EXPECT_LE(successes[0], opened + 0.1f + kFrame + 1e-9);
    EXPECT_GT(successes[1], successes[0] + 0.1f);
}

TEST_F(TimingTest, ACallExactlyAtNextTimeFailsAndChangesNothing) {
    Frames(5);
    DelayCaller caller(1.f);
    caller.SetNextTime(engine::Time::time());
    EXPECT_FALSE(caller.CanCall());
    EXPECT_FALSE(caller.Call());
    // A refused call must leave nextTime alone. If it pushed the time on, code that polls every
    // frame would never get through.
    EXPECT_EQ(caller.nextTime, engine::Time::time());
    EXPECT_EQ(caller.GetTimeLeft(), 0.f);
    Frames(1);
    EXPECT_TRUE(caller.Call());
}

TEST_F(TimingTest, TimeLeftKeepsFallingBelowZeroWhileNobodyCalls) {
    Caller caller;
    caller.SetNextTime(0.05);
    float previous = caller.GetTimeLeft();
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_LT(caller.GetTimeLeft(), previous);
        previous = caller.GetTimeLeft();
    }
    // Ten frames are about 0.167 s, so the time left ends near 0.05 - 0.167 = -0.117; it is not
    // clamped at zero.
    EXPECT_LT(previous, -0.1f);
}

TEST_F(TimingTest, NoCallerOpensWhileTheGameIsPaused) {
    Frames(1);
    // Zero delays are the strictest case: after a success nextTime equals the current time, and
    // with the clock frozen the time never gets strictly past it.
    DelayCaller fixed(0.f);
    RandomDelayCaller random(0.f, 0.f);
    ASSERT_TRUE(fixed.Call());
    ASSERT_TRUE(random.Call());
    engine::Time::SetTimeScale(0.f);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_FALSE(fixed.Call());
        EXPECT_FALSE(random.Call());
    }
    engine::Time::SetTimeScale(1.f);
    Frames(1);
    EXPECT_TRUE(fixed.Call());
    EXPECT_TRUE(random.Call());
}

TEST_F(TimingTest, ARandomDelayIsDrawnWithinItsBoundsAfterEachSuccess) {
    // A fixed seed makes the draws repeatable, so the check that the first and last gaps differ
    // cannot fail by chance.
    engine::Random::InitState(7);
    RandomDelayCaller caller(0.5f, 2.f);
    EXPECT_EQ(caller.TimeDelayMin(), 0.5f);
    EXPECT_EQ(caller.TimeDelayMax(), 2.f);
    Frames(1);
    std::vector<double> gaps;
    for (int i = 0; i < 50; ++i) {
        // Called directly, so fifty delays are drawn without waiting for the gate to open.
        caller.ResetNextTime();
        gaps.push_back(caller.nextTime - engine::Time::time());
    }
    for (double g : gaps) {
        EXPECT_GE(g, 0.5 - 1e-6);
        EXPECT_LE(g, 2.0 + 1e-6);
    }
    EXPECT_NE(gaps.front(), gaps.back());
    // Equal bounds leave a single possible delay, which shows that SetTime replaced the old range.
    caller.SetTime(1.f, 1.f);
    caller.ResetNextTime();
    EXPECT_NEAR(caller.nextTime - engine::Time::time(), 1.0, 1e-6);
}

TEST(FrameDelayerTest, LetsOneCallInDelayPlusOneThrough) {
    struct Case {
        int delay;
        std::vector<bool> answers;
    };
    // With delay 2, two calls are refused, the third passes and the count starts again. With delay
    // 0 every call passes.
    const Case cases[] = {
        {0, {true, true, true, true}},
        {1, {false, true, false, true}},
        {2, {false, false, true, false, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        FrameDelayer delayer(c.delay);
        std::vector<bool> answers;
        for (size_t i = 0; i < c.answers.size(); ++i) answers.push_back(delayer.Check());
        EXPECT_EQ(answers, c.answers);
    }
}

}  // namespace
}  // namespace OrvikExtension::test
