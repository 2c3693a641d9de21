/*
 * Checks how routines start, wait, nest and end. Runner supplies the routine bodies, which append
 * to a shared log. StartCoroutine runs a body up to its first wait at once, and Frames then
 * resumes it when the wait is over. A routine also ends when it is stopped, when its owner goes
 * inactive or is destroyed, or when the scheduler or scene is cleared, even from inside a running
 * routine.
 */
#include "CoreTestSupport.h"
#include "engine/core/Routine.h"

namespace engine::test::routines {
namespace {

CallLog calls;

class Runner : public Component {
public:
    // tag is taken by value so that the coroutine keeps its own copy across the wait; a reference
    // to the caller's temporary would dangle.
    Routine Waits(std::string tag, double seconds) {
        calls.push_back(tag + ":begin@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(seconds);
        calls.push_back(tag + ":end@" + std::to_string(Time::frameCount()));
    }
    Routine Realtime(double seconds) {
        co_await WaitForSecondsRealtime(seconds);
        calls.push_back("real@" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        calls.push_back("child:begin");
        co_await NextFrame();
        calls.push_back("child:end");
    }
    Routine Parent() {
        calls.push_back("parent:begin");
        // The child starts at once, and the parent goes on in the same frame in which the child
        // ends.
        co_await Child();
        calls.push_back("parent:end");
    }
    Routine Until(bool* flag) {
        // A local of the coroutine lives as long as the wait that polls it. The caller's flag must
        // live that long too.
        auto ready = [flag] { return *flag; };
        co_await WaitUntil(ready);
        calls.push_back("until");
    }
    Routine Forever() {
        for (;;) {
            calls.push_back("tick");
            co_await NextFrame();
        }
    }
    // Clears every routine, its own included, then waits: it must never resume.
    Routine ClearsAll(std::string tag, bool clearScene) {
        calls.push_back(tag + ":clear");
        if (clearScene)
            gameObject()->scene()->Clear();  // as a scene load from a routine does
        else
            gameObject()->scene()->routines().Clear();
        // From here on the body uses only tag, its own copy, and not the component, which a scene
        // clear may have taken away.
        co_await NextFrame();
        calls.push_back(tag + ":never");
    }
    Routine ClearsLater(bool clearScene) {
        calls.push_back("later:begin");
        co_await NextFrame();
        // Here the clear comes from a child routine while its parent is waiting on it, so both
        // have to end.
        co_await ClearsAll("later", clearScene);
    }
    Routine StopsItself() {
        calls.push_back("self");
        StopAllCoroutines();
        co_await NextFrame();
        calls.push_back("never");
    }
};

class RoutineTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        calls.clear();
        runner = GameObject::Create("r")->AddComponent<Runner>();
    }
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, GameTimeWaitFiresOnTimeAndStopsAtScaleZero) {
    runner->StartCoroutine(runner->Waits("a", 0.1));  // 6 frames at 60 Hz
    Frames(5);
    EXPECT_EQ(calls, (CallLog{"a:begin@0"}));
    Frames(1);
    EXPECT_EQ(calls.back(), "a:end@6");

    calls.clear();
    runner->StartCoroutine(runner->Waits("b", 0.1));
    Time::SetTimeScale(0.f);
    Frames(100);
    // Only "b:begin" is there: 100 frames at scale 0 bring the wait no nearer to its end.
    EXPECT_EQ(calls.size(), 1u);
    Time::SetTimeScale(1.f);
    Frames(6);
    // The frame count goes on at scale 0: 6 + 100 + 6 = 112.
    EXPECT_EQ(calls.back(), "b:end@112");
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    Time::SetTimeScale(0.f);
    runner->StartCoroutine(runner->Realtime(0.5));
    // 0.5 s of real time is 30 frames at 60 Hz, so after 29 nothing may have resumed.
    Frames(29);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, (CallLog{"real@30"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    runner->StartCoroutine(runner->Parent());
    EXPECT_EQ(calls, (CallLog{"parent:begin", "child:begin"}));
    Frames(1);
    EXPECT_EQ(calls, (CallLog{"parent:begin", "child:begin", "child:end", "parent:end"}));
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilPolledEachFrame) {
    bool flag = false;
    runner->StartCoroutine(runner->Until(&flag));
    Frames(3);
    EXPECT_TRUE(calls.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(calls, (CallLog{"until"}));
}

TEST_F(RoutineTest, StopsWithInactiveOrDestroyedOwnerAndOnRequest) {
    RoutineId id = runner->StartCoroutine(runner->Forever());
    Frames(2);
    // One tick from the start itself and one from each of the two frames.
    EXPECT_EQ(calls.size(), 3u);
    runner->StopCoroutine(id);
    Frames(2);
    EXPECT_EQ(calls.size(), 3u);

    calls.clear();
    runner->StartCoroutine(runner->Forever());
    runner->gameObject()->SetActive(false);
    // Activating the object again does not revive the routine; the deactivation ended it for good.
    runner->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(calls.size(), 1u);  // only the first tick, before the deactivation

    calls.clear();
    runner->StartCoroutine(runner->Forever());
    Object::Destroy(runner->gameObject());
    Frames(3);
    EXPECT_EQ(calls.size(), 2u);  // the start, and the frame of the destroy
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    runner->StartCoroutine(runner->StopsItself());
    Frames(2);
    EXPECT_EQ(calls, (CallLog{"self"}));
}

TEST_F(RoutineTest, ClearingFromInsideARunningRoutineEndsItSafely) {
    for (bool clearScene : {false, true}) {
        SCOPED_TRACE(clearScene ? "scene cleared" : "scheduler cleared");
        calls.clear();
        // Removes the objects of SetUp or of the previous round, so runner has to be replaced
        // before it is used.
        scene.Clear();
        runner = GameObject::Create("r")->AddComponent<Runner>();
        runner->StartCoroutine(runner->Forever());
        runner->StartCoroutine(runner->ClearsAll("first", false));  // during its first run
        Frames(2);
        // Forever logged its first tick on starting and was cleared before any frame could resume
        // it.
        EXPECT_EQ(calls, (CallLog{"tick", "first:clear"}));
        EXPECT_EQ(scene.routines().Count(), 0u);

        calls.clear();
        runner->StartCoroutine(runner->ClearsLater(clearScene));  // during a tick, as a child
        // In the second round the scene clear takes the runner with it, so the pointer must not be
        // used after the frames below.
        runner = nullptr;
        Frames(3);
        EXPECT_EQ(calls, (CallLog{"later:begin", "later:clear"}));
        EXPECT_EQ(scene.routines().Count(), 0u);
    }
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
    runner->gameObject()->SetActive(false);
    // An id of 0 means that nothing was started. Calling Forever() only creates the routine; its
    // body does not run before StartCoroutine accepts it, so no tick is logged.
    EXPECT_EQ(runner->StartCoroutine(runner->Forever()), 0u);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine::test::routines
