// Ending tweens (kill versus complete), ids and targets, stale handles, and callbacks that
// take over their own tween.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::tween::test {
namespace {

// Ends, pauses and rewires tweens through handles, ids and targets, then checks the value left
// behind and exactly which callbacks ran. Logged supplies a tween whose every hook writes to the
// log, so a comparison of the whole log catches extra and misordered calls as well as lost ones.
// Tests that loop over a table reset the manager and the value for each case, so that no tween
// carries over. Time moves by explicit steps, except in the destroyed-target test, which needs
// real frames for objects to be freed.
class TweenControlTest : public TweenTest {
protected:
    float value = 0.f;
    CallLog log;
    /// A linear tween of `value` from 0 to 10 over 1 s that logs its callbacks.
    Tween Logged(int loops = 1) {
        // A hook set later on the returned handle replaces the logging one, which the tests that
        // install their own callbacks rely on.
        return To([this] { return value; }, [this](float v) { value = v; }, 10.f, 1.f)
            .SetEase(Ease::Linear)
            .SetLoops(loops)
            .OnStart([this] { log.push_back("start"); })
            .OnUpdate([this] { log.push_back("update"); })
            .OnStepComplete([this] { log.push_back("step"); })
            .OnComplete([this] { log.push_back("complete"); })
            .OnKill([this] { log.push_back("kill"); });
    }
};

TEST_F(TweenControlTest, CallbacksRunInOrder) {
    Logged(2);
    // Two loops of 1 s in half-second steps, so every second update also ends a loop. The last
    // pass logs update, step, complete and kill, in that order.
    Step(0.5f, 4);
    EXPECT_EQ(log,
              (CallLog{"start", "update", "update", "step", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenControlTest, KillCompletesOnlyWhenAsked) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing. The
        // KillAll entries ignore the handle.
        void (*end)(Tween&);
        float value;
        CallLog log;
    };
    // Each case ends the tween at 0.25 s, where the value is 2.5. Completing moves it to 10 and
    // logs "complete" before "kill", with no update or step entry.
    const Case cases[] = {
        {"Kill()", [](Tween& t) { t.Kill(); }, 2.5f, {"kill"}},
        {"Kill(true)", [](Tween& t) { t.Kill(true); }, 10.f, {"complete", "kill"}},
        {"Complete()", [](Tween& t) { t.Complete(); }, 10.f, {"complete", "kill"}},
        {"Tweens::KillAll()", [](Tween&) { Tweens::KillAll(); }, 2.5f, {"kill"}},
        {"Tweens::KillAll(true)", [](Tween&) { Tweens::KillAll(true); }, 10.f, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens::Reset();
        value = 0.f;
        Tween t = Logged();
        Step(0.25f);
        // Drops the start and update entries of the first step, leaving only what the ending
        // itself causes.
        log.clear();
        c.end(t);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(t.IsActive());
        // A full second more would carry a surviving tween to 10 or log again.
        Step(1.f);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(TweenControlTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    // Logged already makes it endless; the second call sets the count again only to choose Yoyo.
    Tween t = Logged(-1).SetLoops(-1, LoopType::Yoyo);
    Step(1.25f);  // in the second (backward) loop
    t.Complete();
    // The second loop runs from 10 back to 0, so its end is 0 and not the tween's end value.
    EXPECT_EQ(value, 0.f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControlTest, StringAndObjectIdsSelectWhatIsKilled) {
    GameObject* owner = GameObject::Create("owner");
    float a = 0, b = 0, c = 0, d = 0;
    // Capturing v by reference binds to the caller's variable itself, so the lambdas stay valid
    // after make returns.
    auto make = [](float& v) { return To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 1.f); };
    make(a).SetId("vehicle_scale");
    make(b).SetId("vehicle_scale");
    make(c).SetId(owner);
    Tween other = make(d).SetId("vehicle_scale_2");
    EXPECT_TRUE(Tweens::IsTweening("vehicle_scale"));
    // Ids match as a whole: "vehicle_scale_2" shares the prefix but must survive. The result is
    // the number of tweens affected.
    EXPECT_EQ(Tweens::Kill("vehicle_scale"), 2);
    EXPECT_FALSE(Tweens::IsTweening("vehicle_scale"));
    EXPECT_TRUE(Tweens::IsTweening(owner));
    EXPECT_EQ(Tweens::KillTarget(owner), 0);  // an id is not a target
    EXPECT_EQ(Tweens::Complete(owner), 1);
    EXPECT_EQ(c, 1.f);
    // Gives the killed tweens a chance to write; a and b must stay at 0.
    Step(0.5f);
    EXPECT_EQ(a, 0.f);
    EXPECT_EQ(b, 0.f);
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::Pause("vehicle_scale_2"), 1);
    EXPECT_FALSE(other.IsPlaying());
    EXPECT_EQ(Tweens::Play("vehicle_scale_2"), 1);
    EXPECT_TRUE(other.IsPlaying());
}

TEST_F(TweenControlTest, KillTargetEndsEveryTweenOnThatObject) {
    GameObject* go = GameObject::Create("box");
    GameObject* bystander = GameObject::Create("other");
    Move(go->transform(), {1, 0, 0}, 1.f);
    Scale(go->transform(), 2.f, 1.f);
    Tween kept = Move(bystander->transform(), {1, 0, 0}, 1.f);
    // The tweens were made on the transform, yet the game object finds both of them.
    EXPECT_EQ(Tweens::KillTarget(go), 2);
    EXPECT_TRUE(kept.IsActive());
}

// Lives on the game object and is freed with it, so a write that comes too late lands in freed
// memory. The counter shows that the setter ran before that.
struct Recorder : Component {
    float value = 0.f;
    int writes = 0;
};

TEST_F(TweenControlTest, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
    GameObject* go = GameObject::Create("doomed");
    auto* rec = go->AddComponent<Recorder>();
    bool ranCallback = false;
    // Setter and callbacks write into the component: once it is freed, any call would be a
    // use after free (the sanitizer build catches it).
    Tween byHand = To([rec] { return rec->value; },
                      [rec](float v) {
                          rec->value = v;
                          ++rec->writes;
                      },
                      1.f, 1.f)
                       .SetTarget(rec)
                       .OnComplete([rec, &ranCallback] {
                           ranCallback = true;
                           rec->value = -1;
                       })
                       .OnKill([rec, &ranCallback] {
                           ranCallback = true;
                           rec->value = -1;
                       });
    // Sets no target by hand, unlike the tween above, so this checks that the builder ties itself
    // to the object.
    Tween builder = Move(go->transform(), {0, 5, 0}, 1.f);
    // Here only a part has the target; losing it has to end the whole sequence, including the
    // interval that follows.
    Sequence seq = NewSequence().Append(LocalMove(go->transform(), {1, 1, 1}, 0.5f)).AppendInterval(1.f);
    Frames(3);
    EXPECT_EQ(rec->writes, 3);
    Object::Destroy(go);
    Frames(1);  // still alive during this frame; freed at its end
    Frames(5);
    EXPECT_FALSE(byHand.IsActive());
    EXPECT_FALSE(builder.IsActive());
    EXPECT_FALSE(seq.IsActive());
    // Losing the target is neither a kill nor a completion to the callbacks, because what they
    // captured may be gone.
    EXPECT_FALSE(ranCallback);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenControlTest, StaleHandlesAreHarmlessAfterTheirSlotIsReused) {
    Tween old = Logged();
    old.Kill();
    Step(0.f);  // frees the slot
    float other = 0.f;
    Tween fresh = To([&] { return other; }, [&](float v) { other = v; }, 1.f, 1.f);
    EXPECT_EQ(fresh.handle().index, old.handle().index);  // the same slot, a newer generation
    // Each call would show on the new tween if it got through: a completing kill would finish it,
    // a pause would stop it, and the callback would log "stale".
    old.Kill(true);
    old.Pause();
    old.SetLoops(5).OnComplete([&] { log.push_back("stale"); });
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(old.ElapsedPercentage(), 0.f);
    EXPECT_TRUE(fresh.IsPlaying());
    Step(1.f);
    EXPECT_EQ(other, 1.f);
    EXPECT_EQ(log, CallLog{"kill"});  // only the first kill of `old`
    // A default-made handle refers to no tween, and calls on it do nothing.
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenControlTest, CallbacksMayKillTheirOwnTween) {
    struct Case {
        const char* name;
        // Installs the killer in place of the logging hook, which is why the hook's own entry is
        // missing from each expected log.
        void (*hook)(Tween&, std::function<void()>);
        CallLog expected;
        float value;
    };
    // The hook under test kills the tween from inside: nothing but OnKill may follow.
    const Case cases[] = {
        {"OnStart",
         [](Tween& t, std::function<void()> f) { t.OnStart(std::move(f)); },
         {"killer", "kill"},
         0.f},
        {"OnUpdate",
         [](Tween& t, std::function<void()> f) { t.OnUpdate(std::move(f)); },
         {"start", "killer", "kill"},
         5.f},
        {"OnStepComplete",
         [](Tween& t, std::function<void()> f) { t.OnStepComplete(std::move(f)); },
         {"start", "update", "update", "killer", "kill"},
         10.f},
        {"OnComplete",
         [](Tween& t, std::function<void()> f) { t.OnComplete(std::move(f)); },
         {"start", "update", "update", "step", "update", "step", "killer", "kill"},
         10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens::Reset();
        log.clear();
        value = 0.f;
        Tween t = Logged(2);
        // The lambda keeps its own copy of the handle, and it is mutable because that copy would
        // otherwise be const.
        c.hook(t, [this, t]() mutable {
            log.push_back("killer");
            t.Kill();
        });
        // Two half-second steps end the first loop at 1 s, then one whole-second step ends the
        // second. That is why the OnComplete case logs a single update in its second loop. The
        // last step checks that nothing follows.
        Step(0.5f, 2);
        Step(1.f, 2);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(value, c.value);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenControlTest, CallbackMayCompleteItselfOrReplaceItsOwnCallback) {
    Tween t = Logged();
    t.OnUpdate([this, t]() mutable {
        log.push_back("update");
        // Replaces the function that is running at this moment. The current call finishes as it
        // was, and the new one takes over on the next pass.
        t.OnUpdate([this] { log.push_back("replaced"); });
    });
    Step(0.25f, 2);
    EXPECT_EQ(log, (CallLog{"start", "update", "replaced"}));
    log.clear();
    t.OnUpdate([this, t]() mutable {
        log.push_back("finisher");
        // Completes from inside the update at 0.75 s. The value jumps to 10 and "finisher" must
        // not be logged a second time.
        t.Kill(true);
    });
    Step(0.25f);
    EXPECT_EQ(log, (CallLog{"finisher", "complete", "kill"}));
    EXPECT_EQ(value, 10.f);
}

TEST_F(TweenControlTest, CallbacksMayCreateAndKillOtherTweens) {
    float next = 0.f;
    Tween second;
    Logged().SetId("first").OnComplete([&] {
        second = To([&] { return next; }, [&](float v) { next = v; }, 1.f, 0.5f).SetEase(Ease::Linear);
        // The victim is still alive when this runs in the middle of the pass, so the manager has
        // to cope with both a new and a removed tween while stepping.
        Tweens::Kill("victim");
    });
    Tween victim = To([] { return 0.f; }, [](float) {}, 1.f, 5.f).SetId("victim");
    Step(1.f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(next, 0.f);  // made during the pass: it steps from the next one
    Step(0.25f);
    EXPECT_FLOAT_EQ(next, 0.5f);
}

TEST_F(TweenControlTest, KillByIdWithCompletionDoesNotChaseTweensItsCallbacksCreate) {
    int made = 0;
    std::function<void()> respawn = [&] {
        // Every completion makes another tween with the same id. If the kill also picked up the
        // new ones it would never return, so it must handle one and leave its successor active.
        ++made;
        To([] { return 0.f; }, [](float) {}, 1.f, 1.f).SetId("again").OnComplete(respawn);
    };
    To([] { return 0.f; }, [](float) {}, 1.f, 1.f).SetId("again").OnComplete(respawn);
    EXPECT_EQ(Tweens::Kill("again", true), 1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenControlTest, ThePoolIsReusedInsteadOfGrowing) {
    for (int round = 0; round < 50; ++round) {
        // Slots of killed tweens are freed by the step, so up to 100 pile up per round. The 5000
        // tweens made in total must still fit in a pool of at most 256.
        for (int i = 0; i < 100; ++i) Logged().Kill();
        Step(0.01f);
    }
    EXPECT_EQ(Tweens::PoolInUse(), 0u);
    EXPECT_LE(Tweens::PoolCapacity(), 256u);
}

}  // namespace
}  // namespace engine::tween::test
