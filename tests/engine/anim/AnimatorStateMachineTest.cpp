/*
 * Steps an AnimatorStateMachine by hand through known time steps and checks which state it is in,
 * which events it sends and which pose it gives. The fixture's tests share one controller, one
 * machine and one event log: a test sets parameters, calls Step or Update, then reads the machine
 * back. Setting a parameter moves nothing by itself; transitions are taken in the next Update, and
 * the step that enters a state also spends its time in that state. The tests at the end build
 * controllers of their own from bad or missing content and check what is logged and what is left
 * to play.
 */
#include <cmath>

#include "AnimTestSupport.h"
#include "engine/anim/AnimatorStateMachine.h"

namespace engine::test {
namespace {

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = TestController();
        machine.SetController(controller);
    }
    // Setters and getters take the number found here, so a test names a parameter by its text
    // while the machine is still driven through the hashed lookup.
    int Param(const char* name) const { return controller->FindParameter(AnimatorNameHash(name)); }
    int State(const char* name) const { return controller->FindState(AnimatorNameHash(name)); }
    // Steps `count` times by `dt`, logging events.
    void Step(int count, float dt = 1.f / 60.f) {
        for (int i = 0; i < count; ++i) machine.Update(dt, sink);
    }
    // Both halves are needed: the integer picks the destination and the trigger lets the
    // transition fire. Nothing moves until the next Update, so every use is followed by a step.
    void SwitchTo(int state) {
        machine.SetInteger(Param("State"), state);
        machine.SetTrigger(Param("ChangeState"));
    }

    std::shared_ptr<AnimatorController> controller;
    AnimatorStateMachine machine;
    std::vector<std::string> events;
    // The view is copied into a string at once, so the log doesn't depend on how long the sender
    // keeps the text alive.
    AnimatorStateMachine::EventSink sink = [this](std::string_view e) { events.emplace_back(e); };
};

TEST_F(StateMachineTest, LoadsTheTestControllerCleanly) {
    // The catcher has to exist before the second load. The load in SetUp ran without it, so its
    // messages would not be seen here.
    LogCatcher log;
    auto c = TestController();
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(c->states.size(), 5u);
    EXPECT_EQ(c->anyState.size(), 5u);
    EXPECT_EQ(machine.currentStateName(), "Idle");
    // No test code has set these two: they are the defaults from the controller's content, and
    // later tests count on a speed of 1 and on being grounded.
    EXPECT_FLOAT_EQ(machine.GetFloat(Param("MoveSpeed")), 1.f);
    EXPECT_TRUE(machine.GetBool(Param("Grounded")));
}

TEST_F(StateMachineTest, TriggerIsConsumedByTheTransitionThatFires) {
    machine.SetTrigger(Param("Climb"));
    Step(1);
    EXPECT_EQ(machine.currentStateName(), "Climb");
    EXPECT_FALSE(machine.GetBool(Param("Climb")));
    // Consumed: the next steps do not re-enter.
    const int enters = machine.enterCount();
    Step(5);
    EXPECT_EQ(machine.enterCount(), enters);
}

TEST_F(StateMachineTest, TriggerWaitsUntilATransitionUsesItAndResetClearsIt) {
    // Landing also needs Grounded: the trigger stays set while it is false.
    machine.SetBool(Param("Grounded"), false);
    machine.SetTrigger(Param("Landing"));
    Step(3);
    EXPECT_EQ(machine.currentStateName(), "Idle");
    EXPECT_TRUE(machine.GetBool(Param("Landing")));
    machine.SetBool(Param("Grounded"), true);
    Step(1);
    EXPECT_EQ(machine.currentStateName(), "Land");
    EXPECT_FALSE(machine.GetBool(Param("Landing")));

    // Set and reset with no Update between, so no transition gets to see the trigger. Land runs
    // for 0.5 s and has barely begun, so still being in it is not a matter of exit time.
    machine.SetTrigger(Param("Hitted"));
    machine.ResetTrigger(Param("Hitted"));
    Step(1);
    EXPECT_EQ(machine.currentStateName(), "Land");
}

TEST_F(StateMachineTest, ChangeStateReentersTheLiveStateAndFadesFromItsOldPass) {
    SwitchTo(1);
    Step(30);
    ASSERT_EQ(machine.currentStateName(), "Move");
    const double before = machine.currentNormalizedTime();
    EXPECT_GT(before, 0.4);
    // The state's name is the same before and after a re-entry, so the count of enters is what
    // tells the two apart.
    const int enters = machine.enterCount();

    SwitchTo(1);  // the same state again
    Step(1);
    EXPECT_EQ(machine.currentStateName(), "Move");
    EXPECT_EQ(machine.enterCount(), enters + 1);
    // One frame is about 0.017 of the 1 s clip, while a pass that had simply gone on would be
    // above 0.4.
    EXPECT_LT(machine.currentNormalizedTime(), 0.05);
    EXPECT_TRUE(machine.isInTransition());
    EXPECT_EQ(machine.previousState(), State("Move"));

    // The int alone, without the trigger, changes nothing.
    machine.SetInteger(Param("State"), 0);
    Step(10);
    EXPECT_EQ(machine.currentStateName(), "Move");
    EXPECT_EQ(machine.enterCount(), enters + 1);
}

TEST_F(StateMachineTest, AnyStateTransitionDoesNotReenterUnlessAllowed) {
    machine.SetTrigger(Param("Hitted"));
    Step(6);  // 0.1 s into the 0.4 s hit
    ASSERT_EQ(machine.currentStateName(), "Hit");
    const int enters = machine.enterCount();
    // Staying in the hit shows as time that moves on from about 0.25; a re-entry would throw it
    // back to almost 0.
    const double t = machine.currentNormalizedTime();
    machine.SetTrigger(Param("Hitted"));
    Step(1);
    EXPECT_EQ(machine.enterCount(), enters);
    EXPECT_GT(machine.currentNormalizedTime(), t);
    // Not consumed: nothing used it.
    EXPECT_TRUE(machine.GetBool(Param("Hitted")));
}

TEST_F(StateMachineTest, ExitTimeLeavesAOneShotAtItsEnd) {
    machine.SetTrigger(Param("Landing"));
    Step(1);
    ASSERT_EQ(machine.currentStateName(), "Land");
    Step(28);  // 29 frames < 0.5 s
    EXPECT_EQ(machine.currentStateName(), "Land");
    // 31 frames are 0.517 s. Stopping at 30 would land right on the 0.5 s end, where float
    // rounding decides the outcome.
    Step(2);
    EXPECT_EQ(machine.currentStateName(), "Idle");
}

TEST_F(StateMachineTest, SpeedParameterScalesPlayback) {
    SwitchTo(1);
    // A step of zero length takes the transition but plays nothing, so Move starts measuring from
    // exactly 0.
    Step(1, 0.f);
    const int moveSpeed = Param("MoveSpeed");
    struct Case {
        float speed;
        double expectedAdvance;  // normalised, over 0.5 s of a 1 s clip
    };
    // The cases run on in the same pass, so each measures its own advance: speed 2 gives 10 * 0.05
    // * 2 = 1.0. Normalised time keeps counting past 1 on a looping clip instead of wrapping, and
    // a negative speed stands still rather than playing backwards.
    for (Case c : {Case{0.f, 0.0}, Case{1.f, 0.5}, Case{2.f, 1.0}, Case{-3.f, 0.0}}) {
        machine.SetFloat(moveSpeed, c.speed);
        const double before = machine.currentNormalizedTime();
        Step(10, 0.05f);
        EXPECT_NEAR(machine.currentNormalizedTime() - before, c.expectedAdvance, 1e-4) << "speed " << c.speed;
    }
}

TEST_F(StateMachineTest, OneShotEventFiresOncePerPassAtItsTime) {
    machine.SetTrigger(Param("Climb"));
    // 0.1 s steps: the event at 0.5 lies on a step boundary (inclusive end, exclusive start).
    std::vector<double> firedAt;
    AnimatorStateMachine::EventSink timed = [&](std::string_view e) {
        events.emplace_back(e);
        // The machine's time has already moved to the end of the step when the listener runs. An
        // event at 0.5 that was left for the following step would therefore read 0.6 here.
        firedAt.push_back(machine.currentNormalizedTime());
    };
    for (int i = 0; i < 30; ++i) machine.Update(0.1f, timed);
    ASSERT_EQ(events, (std::vector<std::string>{"climb"}));
    EXPECT_NEAR(firedAt[0], 0.5, 1e-5);
}

TEST_F(StateMachineTest, EventFiresWhenAStepJumpsOverIt) {
    machine.SetTrigger(Param("Climb"));
    machine.Update(0.3f, sink);
    EXPECT_TRUE(events.empty());
    machine.Update(0.6f, sink);  // 0.3 -> 0.9 passes 0.5
    machine.Update(5.f, sink);   // far past the end: no second time
    EXPECT_EQ(events, (std::vector<std::string>{"climb"}));
}

TEST_F(StateMachineTest, LoopingEventsFireOncePerLoopInOrder) {
    SwitchTo(1);
    Step(1, 0.f);
    // 3 s of a 1 s loop in small steps, then one step spanning several loops.
    Step(300, 0.01f);
    std::vector<std::string> expected;
    // The events lie at 0.25 and 0.75 of each loop. The 300 steps end at 3.0, a quarter of a loop
    // from either neighbour, so summed rounding can't add or lose one.
    for (int i = 0; i < 3; ++i) {
        expected.push_back("stepL");
        expected.push_back("stepR");
    }
    EXPECT_EQ(events, expected);
    events.clear();
    machine.Update(2.6f, sink);  // 3.0 -> 5.6: 3.25, 3.75, 4.25, 4.75, 5.25
    EXPECT_EQ(events, (std::vector<std::string>{"stepL", "stepR", "stepL", "stepR", "stepL"}));
}

TEST_F(StateMachineTest, EventAtTheStartFiresOnEnteringAndAgainOnReentry) {
    machine.SetTrigger(Param("Landing"));
    Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"landStart"}));
    Step(5);
    EXPECT_EQ(events.size(), 1u);
    // The detour through Hit leaves Land, which makes the second Landing a fresh entry with its
    // own start event.
    machine.SetTrigger(Param("Hitted"));
    Step(1);
    machine.SetTrigger(Param("Landing"));
    Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"landStart", "landStart"}));
}

TEST_F(StateMachineTest, ListenerMayChangeStateWhileEventsAreDelivered) {
    SwitchTo(1);
    Step(1, 0.f);
    // The first call already leaves Move and resets the controller, yet the remaining events of
    // the step must still arrive. From 0 to 1.9 the step passes 0.25, 0.75, 1.25 and 1.75, hence
    // four names.
    AnimatorStateMachine::EventSink jumpy = [&](std::string_view e) {
        events.emplace_back(e);
        machine.Play(State("Idle"));
        machine.SetController(controller);  // even swapping the controller is safe
    };
    machine.Update(1.9f, jumpy);  // two events collected in this one step
    EXPECT_EQ(events, (std::vector<std::string>{"stepL", "stepR", "stepL", "stepR"}));
    EXPECT_EQ(machine.currentStateName(), "Idle");
}

// Largest angle any joint turns between two consecutive evaluations.
float MaxJointTurn(const Pose& a, const Pose& b) {
    float worst = 0.f;
    // Indexes b by the size of a, so both poses must come from controllers with the same joints.
    // Offsets are not compared, and two empty poses give 0.
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, AngleBetween(a[i].rotation, b[i].rotation));
    return worst;
}

TEST_F(StateMachineTest, BlendsNeverPopEvenWhenInterrupted) {
    Pose previous, pose;
    // Gives the first frame something to be compared with; an empty previous pose would hide a
    // jump in it.
    machine.Evaluate(previous);
    float worst = 0.f;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            machine.Evaluate(pose);
            worst = std::max(worst, MaxJointTurn(previous, pose));
            previous = pose;
        }
    };
    run(10);
    SwitchTo(1);  // Idle -> Move (the arm swings 80 degrees per half second)
    // 6 frames are 0.1 s of the 0.2 s fade, so the next trigger interrupts it half way.
    run(6);
    ASSERT_TRUE(machine.isInTransition());
    machine.SetTrigger(Param("Climb"));  // interrupts the fade
    run(3);
    SwitchTo(0);  // and again
    run(60);
    EXPECT_EQ(machine.currentStateName(), "Idle");
    EXPECT_FALSE(machine.isInTransition());
    // The clips and the shortest fade (0.1 s) turn a joint at most ~10 degrees per frame.
    EXPECT_LT(worst, 15.f);

    // The same check does see a cut: Idle's arm rests at 0, Run's starts at 40 degrees.
    machine.Play(State("Move"));
    // Play cuts without a fade and needs no Update to show. The previous pose is still the last
    // Idle frame from the run above.
    machine.Evaluate(pose);
    EXPECT_GT(MaxJointTurn(previous, pose), 30.f);
}

TEST_F(StateMachineTest, FadeEndsOnTheDestinationPose) {
    SwitchTo(1);
    Step(30);  // 0.5 s: well past the 0.2 s fade
    ASSERT_FALSE(machine.isInTransition());
    Pose blended, direct;
    machine.Evaluate(blended);
    AnimatorStateMachine alone(controller);
    // A second machine that never faded is put at the same point of the same clip. Equal poses
    // mean that nothing of Idle is left in the blend.
    alone.Play(State("Move"), static_cast<float>(machine.currentNormalizedTime()));
    alone.Evaluate(direct);
    EXPECT_LT(MaxJointTurn(blended, direct), 1e-3f);
}

TEST_F(StateMachineTest, CrossFadeProgressIsHalfWayAtHalfTheDuration) {
    machine.CrossFade(State("Move"), 0.5f);
    Step(15);  // 0.25 s
    EXPECT_NEAR(machine.transitionProgress(), 0.5f, 1e-3f);
    // 31 frames in all are 0.517 s, one frame beyond the 0.5 s fade, which keeps the check off the
    // exact boundary.
    Step(16);
    EXPECT_FALSE(machine.isInTransition());
}

TEST(StateMachineContent, BadContentIsReportedAndLeftOut) {
    LogCatcher log;
    auto c = AnimatorController::FromJson(Json::parse(R"({
      "parameters": [ { "name": "A", "type": "Int" }, { "name": "A", "type": "Float" }, { "name": "B", "type": "Vector" },
                      { "type": "Bool" }, 7 ],
      "clips": { "Bad": { "length": -1, "tracks": { "Spine": { "rotation": [[0, [1, 2]], [9, [0, 0, 0]], "x"] } },
                          "events": [ { "time": 2, "name": "late" }, { "time": 0.5 } ] } },
      "states": [ { "name": "S", "clip": "Missing" }, { "name": "T", "speedParameter": "A" }, { "clip": "Bad" } ],
      "anyState": [ { "to": "T", "conditions": [["Nope"]] }, { "to": "S", "conditions": [["A", "If"]] },
                    { "to": "S" }, { "to": "Nowhere", "conditions": [["A", "Equals", 1]] } ],
      "transitions": [ { "from": "S", "to": "T", "conditions": [["A", "Greater"]] } ],
      "defaultState": "Ghost",
      "extra": 1
    })"),
                                          "content/Animations/Broken.json");
    // Each text is the path of one bad value in the content above, so a message leads straight to
    // the place to mend. The second "A" is refused as a duplicate, and the Int that stays can't
    // serve as a speed parameter.
    for (const char* text :
         {"parameters[1].name", "parameters[2].type", "parameters[3].name", "parameters[4]",
          "clips.Bad.length", "clips.Bad.tracks.Spine.rotation[0]", "clips.Bad.tracks.Spine.rotation[2]",
          "clips.Bad.events[0].time", "clips.Bad.events[1].name", "states[0].clip",
          "states[1].speedParameter", "states[2].name", "anyState[0].conditions[0]",
          "anyState[1].conditions[0]", "anyState[2].conditions", "anyState[3].to",
          "transitions[0].conditions[0]", "defaultState", "extra"})
        EXPECT_TRUE(log.Contains(text)) << "no error naming " << text;
    for (const std::string& line : log.lines)
        EXPECT_NE(line.find("content/Animations/Broken.json"), std::string::npos);
    // A transition with an unreadable condition is dropped whole. Keeping it without the condition
    // would let it fire when its content never meant it to.
    EXPECT_TRUE(c->transitions.empty());
    // Of the three states only the nameless one goes. S and T stay without the clip or speed
    // parameter that failed, and the unknown default falls back to the first state.
    ASSERT_EQ(c->states.size(), 2u);
    EXPECT_EQ(c->defaultState, 0);

    // Plays without crashing.
    AnimatorStateMachine m(c);
    Pose pose;
    m.Update(0.1f);
    m.Evaluate(pose);
    EXPECT_EQ(pose.size(), c->joints.size());
}

TEST(StateMachineContent, ControllerWithoutStatesIsRefused) {
    LogCatcher log;
    // Made in code because FromJson supplies a state even for unusable content, as the next test
    // shows; this is how a controller with none comes about.
    auto empty = std::make_shared<AnimatorController>();
    empty->name = "made in code";
    AnimatorStateMachine m(empty);
    EXPECT_EQ(m.controller(), nullptr);
    EXPECT_TRUE(log.Contains("'made in code' has no state"));
    m.Update(0.1f);
    Pose pose;
    m.Evaluate(pose);
    EXPECT_TRUE(pose.empty());
}

TEST(StateMachineContent, NonObjectControllerHoldsTheRestPose) {
    LogCatcher log;
    auto c = AnimatorController::FromJson(Json::parse("[1, 2]"), "content/Animations/Array.json");
    EXPECT_FALSE(log.lines.empty());
    ASSERT_EQ(c->states.size(), 1u);
    AnimatorStateMachine m(c);
    m.Update(1.f);
    EXPECT_EQ(m.currentStateName(), "Rest");
}

}  // namespace
}  // namespace engine::test
