// Sequences: where each part lands on the timeline, start values captured when a part is
// reached, loops that rewind or play backwards, and callbacks on the timeline.
#include <cmath>
#include <sstream>

#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::tween::test {
namespace {

// Builds timelines out of linear float tweens, steps them by fixed amounts of time and compares
// the resulting value or the order of callbacks with a traced expectation. Tweens from X write the
// fixture's x, while those from Part write nothing and show themselves only through the log. Marks
// read the time from seq when they fire, so a test has to store its sequence in seq before
// stepping. The lambdas hold the fixture's address, and the base class resets the tween manager in
// TearDown, before these members are gone.
class SequenceTest : public TweenTest {
protected:
    float x = 0.f;
    CallLog log;
    Sequence seq;

    Tween X(float end, float duration) {
        return To([this] { return x; }, [this](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
    }
    /// Logs "<what>@<sequence time>" (to the hundredth).
    std::function<void()> Mark(std::string what) {
        // Captures the fixture and not a sequence, because marks are built while the expression
        // that yields seq is still being evaluated. Rounding hides the float error that repeated
        // 0.05 s steps add up.
        return [this, what] {
            std::ostringstream line;
            line << what << "@" << std::round(seq.Elapsed() * 100.f) / 100.f;
            log.push_back(line.str());
        };
    }
    // Logs "name>" at the start and "name|" at the end, both in the time of the whole sequence and
    // not of the part.
    Tween Part(std::string name, float duration) {
        return To([] { return 0.f; }, [](float) {}, 1.f, duration)
            .OnStart(Mark(name + ">"))
            .OnComplete(Mark(name + "|"));
    }
};

TEST_F(SequenceTest, PartsLandWhereAppendJoinInsertAndIntervalsPutThem) {
    // The lead-in ends at 0.2, so A runs 0.2 to 0.5 and B joins at A's start, 0.2 to 0.3. The gap
    // puts cb1 and C at 0.7, and C ends at 0.9. D and cb2 go to absolute times and leave the end
    // where it is.
    seq = NewSequence()
              .PrependInterval(0.2f)  // on an empty timeline: a lead-in
              .Append(Part("A", 0.3f))
              .Join(Part("B", 0.1f))
              .AppendInterval(0.2f)
              .AppendCallback(Mark("cb1"))
              .Append(Part("C", 0.2f))
              .Insert(0.f, Part("D", 0.1f))
              .InsertCallback(0.25f, Mark("cb2"))
              .OnComplete(Mark("seq|"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.9f);
    // Covers 1.0 s, just past the end. D sits at 0 but logs 0.05, because the first step has
    // already advanced the clock when it starts.
    Step(0.05f, 20);
    EXPECT_EQ(log, (CallLog{"D>@0.05", "D|@0.1", "A>@0.2", "B>@0.2", "cb2@0.25", "B|@0.3", "A|@0.5",
                            "cb1@0.7", "C>@0.7", "C|@0.9", "seq|@0.9"}));
}

TEST_F(SequenceTest, PrependIntervalMovesEverythingLater) {
    // The interval is added last, yet A moves from 0 to 0.3 and the callback from 0.1 to 0.4.
    seq = NewSequence().Append(Part("A", 0.1f)).AppendCallback(Mark("cb")).PrependInterval(0.3f);
    Step(0.05f, 10);
    EXPECT_EQ(log, (CallLog{"A>@0.3", "A|@0.4", "cb@0.4"}));
}

TEST_F(SequenceTest, EachPartStartsFromTheValueWhenTheTimelineReachesIt) {
    x = -15.f;
    // The second part must read x when it is reached, at 15. Had it captured -15 when built, it
    // would have had no distance to travel. Each part covers 30 units in 0.5 s, so a 0.25 s step
    // moves x by 15.
    seq = NewSequence().Append(X(15.f, 0.5f)).Append(X(-15.f, 0.5f)).SetLoops(-1);
    const float expected[] = {0.f, 15.f, 0.f, -15.f, 0.f, 15.f, 0.f, -15.f};
    for (float want : expected) {
        Step(0.25f);
        EXPECT_NEAR(x, want, 1e-4);
    }
    EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(SequenceTest, RestartLoopsRewindToTheFirstPartsStart) {
    seq = NewSequence().Append(X(1.f, 1.f)).Append(X(2.f, 1.f)).SetLoops(2).OnStepComplete(Mark("step"));
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(x, 1.5f);
    // The first part reuses its captured start of 0 here. Reading x afresh at the rewind would
    // start it from 2 and give 1.5.
    Step(0.5f, 2);  // 2.5 s: half into the first part again
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(0.5f, 3);
    EXPECT_EQ(x, 2.f);
    // Elapsed time runs on across loops, so the second loop end is logged at 4 and not at 2.
    EXPECT_EQ(log, (CallLog{"step@2", "step@4"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoPlaysBackwardsAndRunsCallbacksBothWays) {
    seq = NewSequence()
              .AppendCallback(Mark("begin"))
              .Append(X(1.f, 1.f))
              .AppendCallback(Mark("middle"))
              .Append(X(3.f, 1.f))
              .SetLoops(2, LoopType::Yoyo);
    Step(0.5f, 4);
    EXPECT_EQ(x, 3.f);
    Step(0.5f);  // 2.5: going back, half into the second part
    EXPECT_FLOAT_EQ(x, 2.f);
    Step(0.5f, 3);
    EXPECT_EQ(x, 0.f);
    // The callback at 1 s is passed again at 4 - 1 = 3 s, and the one at 0 again at the very end,
    // 4 s.
    EXPECT_EQ(log, (CallLog{"begin@0.5", "middle@1", "middle@3", "begin@4"}));
}

TEST_F(SequenceTest, SequenceEaseWarpsTheWholeTimeline) {
    // The ease maps half of the time to 0.5 * 0.5 = 0.25 of the timeline, and the linear part then
    // shows that position directly.
    seq = NewSequence().Append(X(1.f, 1.f)).SetEase(Ease::InQuad);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(SequenceTest, KillingTheSequenceFromAPartsCallbackStopsEverything) {
    seq = NewSequence()
              .Append(X(1.f, 0.5f).OnComplete([this] {
                  log.push_back("first done");
                  seq.Kill();
              }))
              .Append(X(5.f, 0.5f).OnStart([this] { log.push_back("second started"); }))
              .OnKill([this] { log.push_back("seq killed"); });
    // The kill comes on the second step, and the six steps after it must neither start the second
    // part nor move x.
    Step(0.25f, 8);
    EXPECT_EQ(log, (CallLog{"first done", "seq killed"}));
    EXPECT_EQ(x, 1.f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, CompleteJumpsEveryPartToItsEndWithoutTimelineCallbacks) {
    float y = 0.f;
    seq = NewSequence()
              .Append(X(1.f, 1.f))
              .AppendCallback(Mark("cb"))
              .Append(To([&] { return y; }, [&](float v) { y = v; }, 4.f, 1.f))
              .OnComplete(Mark("seq|"));
    Step(0.25f);
    // Called at 0.25 s, before the callback at 1 s and before the second part has started. That
    // part still has to land on 4, while the callback is skipped.
    seq.Complete();
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(y, 4.f);
    EXPECT_EQ(log, CallLog{"seq|@2"});
}

TEST_F(SequenceTest, PartsBelongToTheSequence) {
    Tween part = X(1.f, 1.f);
    seq = NewSequence().Append(part);
    part.Kill();  // refused (logged): only the sequence is controlled
    part.Pause();
    Step(0.5f);
    EXPECT_TRUE(part.IsActive());
    EXPECT_TRUE(part.IsPlaying());
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the sequence alone
    // Ending the owner is what ends the part, so the part's handle goes inactive with it.
    seq.Kill();
    EXPECT_FALSE(part.IsActive());
}

TEST_F(SequenceTest, RefusesTweensThatStartedAndPartsAddedAfterTheStart) {
    Tween started = X(1.f, 1.f);
    Step(0.1f);
    // The running tween is refused without spoiling the chain, so the length comes from the second
    // Append alone.
    seq = NewSequence().Append(started).Append(X(2.f, 1.f));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
    Step(0.1f);
    // The sequence has been stepped by now, so its timeline is fixed and neither call may lengthen
    // it.
    seq.Append(X(3.f, 1.f)).AppendInterval(5.f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
    Tween other = X(4.f, 1.f);
    Sequence second = NewSequence().Append(other);
    NewSequence().Append(other);  // already taken
    EXPECT_FLOAT_EQ(second.Duration(), 1.f);
}

TEST_F(SequenceTest, NestedSequencesAndDelaysInsideSequences) {
    Sequence inner = NewSequence().Append(X(1.f, 0.5f)).Append(X(0.f, 0.5f));
    // The delay counts towards the length: 1 s for the inner sequence, 0.5 s of delay and 1 s of
    // movement make 2.5 s.
    seq = NewSequence().Append(inner).Append(X(2.f, 1.f).SetDelay(0.5f));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(0.5f);  // 1.25: in the delay of the last part
    EXPECT_EQ(x, 0.f);
    // At 2.0 s the last part is halfway from the 0 the inner sequence left behind to 2.
    Step(0.75f);
    EXPECT_FLOAT_EQ(x, 1.f);
    Step(0.5f);
    EXPECT_EQ(x, 2.f);
}

TEST_F(SequenceTest, GotoAndRestartWindTheTimelineBack) {
    // Without auto-kill off, the sequence would be gone once complete and Restart would have
    // nothing to rewind.
    seq = NewSequence().Append(X(1.f, 1.f)).Append(X(3.f, 1.f)).SetAutoKill(false);
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(x, 2.f);
    seq.Goto(0.5f);  // back into the first part: the second winds back to its start first
    EXPECT_FLOAT_EQ(x, 0.5f);
    // Passing true keeps it playing after the jump, which the next step needs. The value is 1 +
    // 0.75 * 2 = 2.5.
    seq.Goto(1.75f, true);
    EXPECT_FLOAT_EQ(x, 2.5f);
    Step(0.25f);
    EXPECT_EQ(x, 3.f);
    EXPECT_TRUE(seq.IsComplete());
    seq.Restart();
    seq.Restart();  // twice: still at the very start, nothing started early
    EXPECT_EQ(x, 0.f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(SequenceTest, InstantPartsRunOnEveryRestartLoop) {
    int runs = 0;
    // The zero-length part sits at 0.5 s of a 1 s loop. It has no span to be inside of, so it must
    // fire by being crossed, once per loop over the 3 s stepped.
    seq = NewSequence()
              .Append(X(1.f, 0.5f))
              .Append(X(7.f, 0.f).OnComplete([&] { ++runs; }))
              .AppendInterval(0.5f)
              .SetLoops(3);
    Step(0.25f, 12);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(x, 7.f);
}

TEST_F(SequenceTest, OnlyCallbacksCompleteAtTheFirstStep) {
    seq = NewSequence().AppendCallback(Mark("a")).AppendCallback(Mark("b")).OnComplete(Mark("done"));
    Step(0.01f);
    // The timeline has no length, so elapsed time stays 0 despite the 0.01 s step. Callbacks at
    // the same time run in the order they were appended, before completion.
    EXPECT_EQ(log, (CallLog{"a@0", "b@0", "done@0"}));
}

}  // namespace
}  // namespace engine::tween::test
