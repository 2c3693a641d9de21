// How tweens move through time: durations, delays, loops of each kind, time scale, the
// update step that drives them, speed-based durations and jumps in time.
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::tween::test {
namespace {

// Plays one float, or a few, through time and checks where it stands at chosen moments. Step feeds
// the same amount to game and real time, which gives round numbers. Tests about time scale or
// physics steps run whole frames instead, since only there can the clocks differ. Landing values
// are often compared exactly, because a finished tween must not keep rounding error from the steps
// that led to it.
class TweenTimingTest : public TweenTest {
protected:
    float value = 0.f;
    Tween ValueTo(float end, float duration) {
        return To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST_F(TweenTimingTest, LandsExactlyOnItsEndAfterItsDurationOfFrames) {
    int completions = 0;
    Tween t = ValueTo(10.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Half a second is 30 frames, so this stops one frame short, where the value still carries the
    // small error of the summed frame times.
    Frames(29);
    EXPECT_NEAR(value, 10.f * 29.f / 30.f, 1e-4);
    EXPECT_TRUE(t.IsPlaying());
    Frames(1);
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    // A finished tween must not complete again.
    Frames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimingTest, UsesOutQuadWhenNoEaseIsChosen) {
    ValueTo(10.f, 1.f);
    Step(0.5f);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75 of the way.
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenTimingTest, DelayWaitsThenStartsFromTheValueAtThatMoment) {
    CallLog log;
    Tween t =
        ValueTo(10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { log.push_back("start"); });
    Step(0.25f);
    value = 4.f;  // changed during the delay: the tween starts from here
    Step(0.25f);
    EXPECT_EQ(log, CallLog{"start"});
    EXPECT_EQ(value, 4.f);
    // Elapsed time leaves the delay out, so it is 0 at the moment the tween starts.
    EXPECT_EQ(t.Elapsed(), 0.f);
    Step(0.5f);
    // Half of the way from 4 to 10, not from the 0 the value had when the tween was made.
    EXPECT_FLOAT_EQ(value, 7.f);
    Step(0.5f);
    EXPECT_EQ(value, 10.f);
}

TEST_F(TweenTimingTest, LoopModesReachTheirExactEndStates) {
    struct Case {
        LoopType type;
        int loops;
        float at1_25;  // value 1.25 s in (a quarter into the second loop)
        // Yoyo ends at 0 after an even number of loops and at 10 after an odd one. Incremental
        // adds 10 per loop, so three loops end at 30.
        float end;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 2.5f, 10.f},
        {LoopType::Yoyo, 2, 7.5f, 0.f},
        {LoopType::Yoyo, 3, 7.5f, 10.f},
        {LoopType::Incremental, 3, 12.5f, 30.f},
    };
    for (const Case& c : cases) {
        // Folds type and loop count into one number, since the type alone would not tell the two
        // Yoyo cases apart.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        Tweens::Reset();
        value = 0.f;
        int steps = 0;
        Tween t = ValueTo(10.f, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] {
            ++steps;
        });
        Step(0.25f, 5);
        EXPECT_FLOAT_EQ(value, c.at1_25);
        EXPECT_EQ(t.CompletedLoops(), 1);
        // At least one full loop more than needed, which shows that the value holds and no further
        // step callbacks come.
        Step(0.25f, 4 * c.loops);  // well past the end
        EXPECT_EQ(value, c.end);
        EXPECT_EQ(steps, c.loops);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTimingTest, EndlessLoopsNeverComplete) {
    bool completed = false;
    Tween t = ValueTo(1.f, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // 2000 steps of 0.05 s are 100 s, or 1000 loops of 0.1 s. The exact loop count below fails if
    // rounding drifts over the long run.
    Step(0.05f, 2000);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FALSE(completed);
    EXPECT_EQ(t.CompletedLoops(), 1000);
    // The total length counts all loops and so is infinite; passing false asks for one loop.
    EXPECT_TRUE(std::isinf(t.Duration()));
    EXPECT_FLOAT_EQ(t.Duration(false), 0.1f);
}

TEST_F(TweenTimingTest, ManyLoopsInOneStepRunEveryStepCallback) {
    int steps = 0;
    ValueTo(1.f, 0.01f).SetLoops(50).OnStepComplete([&] { ++steps; });
    // The 50 loops take 0.5 s and all end within this one step, so each boundary crossed must be
    // reported and not just the last.
    Step(1.f);
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(value, 1.f);
}

TEST_F(TweenTimingTest, UnscaledTweensPlayAtTimeScaleZeroAndScaledOnesWait) {
    float scaled = 0.f, unscaled = 0.f;
    To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 0.5f);
    To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 0.5f).SetUnscaled();
    // Game time stands still while real time runs on, so the 30 frames are half a second for the
    // unscaled tween only.
    Time::SetTimeScale(0.f);
    Frames(30);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_EQ(unscaled, 1.f);
    // Half speed: the scaled one takes twice as many frames.
    Time::SetTimeScale(0.5f);
    // At half speed 0.5 s of game time needs 60 frames, and this stops one short.
    Frames(59);
    EXPECT_LT(scaled, 1.f);
    Frames(1);
    EXPECT_EQ(scaled, 1.f);
}

TEST_F(TweenTimingTest, FixedTweensAdvanceOnlyWithPhysicsSteps) {
    std::vector<float> seen;
    Tween t = ValueTo(1.f, 0.1f).SetEase(Ease::Linear).SetUpdateType(UpdateType::Fixed).OnUpdate([&] {
        seen.push_back(value);
    });
    // No physics steps at time scale 0, so nothing moves.
    Time::SetTimeScale(0.f);
    Frames(10);
    EXPECT_TRUE(seen.empty());
    Time::SetTimeScale(1.f);
    int physicsSteps = 0;
    // Physics steps do not line up with frames, so the loop counts the steps themselves. The cap
    // ends it if physics runs but the tween does not finish.
    while (t.IsActive() && physicsSteps < 100) {
        Frames(1);
        physicsSteps += FrameLoop::Get().fixedStepsThisFrame();
    }
    // 0.1 s at the 0.02 s physics step: five updates, one per step, in equal increments.
    EXPECT_EQ(physicsSteps, 5);
    ASSERT_EQ(seen.size(), 5u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], 0.2f * static_cast<float>(i + 1), 1e-5);
}

TEST_F(TweenTimingTest, EachUpdateTypeIsSteppedOnlyByItsOwnPass) {
    float normal = 0.f, fixed = 0.f, late = 0.f;
    To([&] { return normal; }, [&](float v) { normal = v; }, 1.f, 1.f).SetEase(Ease::Linear);
    To([&] { return fixed; }, [&](float v) { fixed = v; }, 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetUpdateType(UpdateType::Fixed);
    To([&] { return late; }, [&](float v) { late = v; }, 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetUpdateType(UpdateType::Late);
    // A different amount for each pass makes a mix-up visible: a tween stepped by all three would
    // stand at 0.6.
    Tweens::Update(UpdateType::Normal, 0.1f, 0.1f);
    Tweens::Update(UpdateType::Late, 0.2f, 0.2f);
    Tweens::Update(UpdateType::Fixed, 0.3f, 0.3f);
    EXPECT_FLOAT_EQ(normal, 0.1f);
    EXPECT_FLOAT_EQ(late, 0.2f);
    EXPECT_FLOAT_EQ(fixed, 0.3f);
}

TEST_F(TweenTimingTest, SpeedBasedDurationIsDistanceOverSpeed) {
    GameObject* go = GameObject::Create("mover");
    go->transform()->SetPosition({1, 0, 0});
    // With speed-based timing the second number is units per second: 10 units at 5 per second take
    // 2 s. The rotation below is measured in degrees, 90 at 45 per second.
    Tween move = Move(go->transform(), {1, 0, 10}, 5.f).SetSpeedBased().SetEase(Ease::Linear);
    Tween turn = LocalRotate(go->transform(), Quat(EulerToQuat({0, 90, 0})), 45.f).SetSpeedBased();
    Tween count = ValueTo(-3.f, 2.f).SetSpeedBased();  // 3 units at 2 per second
    EXPECT_EQ(move.Duration(), 0.f);                   // not measured before it starts
    // A step of no length starts the tweens, which measures their distance without moving them.
    Step(0.f);
    EXPECT_FLOAT_EQ(move.Duration(), 2.f);
    EXPECT_NEAR(turn.Duration(), 2.f, 1e-4);
    // The count runs downwards from 0 to -3, so the distance has to be taken without its sign.
    EXPECT_FLOAT_EQ(count.Duration(), 1.5f);
    Step(1.f);
    EXPECT_NEAR(go->transform()->position().z, 5.f, 1e-5);
    Step(1.f);
    EXPECT_EQ(go->transform()->position(), Vec3(1, 0, 10));
}

TEST_F(TweenTimingTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 5.f;
    ValueTo(2.f, 1.f).SetRelative();
    Step(1.f);
    // 5 + 2; taken as an absolute end it would be 2.
    EXPECT_EQ(value, 7.f);
}

TEST_F(TweenTimingTest, PauseHoldsAndPlayResumes) {
    Tween t = ValueTo(1.f, 1.f).SetEase(Ease::Linear);
    Step(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Time that passes while paused is not made up later: the total is 0.25 + 0.5 = 0.75.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.75f);
}

TEST_F(TweenTimingTest, GotoJumpsQuietlyAndRestartGoesBackToTheStart) {
    int steps = 0, completions = 0;
    Tween t = ValueTo(10.f, 1.f)
                  .SetEase(Ease::Linear)
                  .SetLoops(3, LoopType::Yoyo)
                  .SetAutoKill(false)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completions; });
    // Jumps before any step has run, so Goto itself has to capture the start value. 1.5 s is
    // halfway back through the second loop, which gives 5, and the loop end crossed on the way is
    // not reported.
    t.Goto(1.5f);
    EXPECT_FLOAT_EQ(value, 5.f);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(t.IsPlaying());  // Goto pauses unless told to play
    // Both are one half, for different reasons: 1.5 of 3 s overall, and 0.5 of 1 s within the
    // loop.
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.5f);
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(false), 0.5f);
    t.Goto(0.25f, true);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(t.IsPlaying());
    // Three loops end on a forward one, so the value is 10. Reaching the end this way still runs
    // OnComplete.
    t.Goto(3.f);
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // kept alive by SetAutoKill(false)
    t.Restart();
    EXPECT_EQ(value, 0.f);
    EXPECT_TRUE(t.IsPlaying());
    // Moves only because Restart also resumes play.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.f);
}

TEST_F(TweenTimingTest, ZeroDurationFinishesAtItsFirstStep) {
    CallLog log;
    // Endless looping would never complete, but with no duration there is nothing to repeat, so
    // the tween starts and completes once in the same step.
    ValueTo(3.f, 0.f).SetLoops(-1).OnStart([&] { log.push_back("start"); }).OnComplete([&] {
        log.push_back("complete");
    });
    // Even without a duration, nothing is written until the first step.
    EXPECT_EQ(value, 0.f);
    Step(0.016f);
    EXPECT_EQ(value, 3.f);
    EXPECT_EQ(log, (CallLog{"start", "complete"}));
}

}  // namespace
}  // namespace engine::tween::test
