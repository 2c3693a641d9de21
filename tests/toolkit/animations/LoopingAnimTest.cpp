// When the looping family plays by itself: on start, on every enable, or never. Tween-driven
// animations keep running through a disable; routine-driven ones stop and play again on the
// next enable.
#include "engine/core/Object.h"
#include "tests/toolkit/animations/AnimationTestSupport.h"
#include "toolkit/Animations/LoopingAnim.h"
#include "toolkit/Animations/ScaleAnim.h"

namespace OrvikExtension::Animation::test {
namespace {

using engine::test::CallLog;

// Records the calls the base class makes to its play and stop hooks, and lets a test choose which
// kind of animation the base takes it for. It animates nothing, so the log shows the base's
// decisions alone.
class ProbeAnim : public LoopingAnim {
public:
    // Borrowed from the test's stack and may be null. A test clears it before the log goes out of
    // scope, since the component can still be called after that.
    CallLog* log = nullptr;
    bool routineDriven = false;

protected:
    void OnPlay() override {
        if (log) log->push_back("play");
    }
    void OnStop() override {
        if (log) log->push_back("stop");
    }
    // The base's answer to a disable depends on this: true gives a stop and a later replay, false
    // lets the animation run on.
    bool IsRoutineDriven() const override { return routineDriven; }
};

using LoopingAnimTest = AnimationTest;

TEST_F(LoopingAnimTest, PlaysOnStartOnEveryEnableOrNeverAsSet) {
    // The logs are cumulative, as nothing clears them between steps. In the row "startInEnable"
    // the second "play" follows the first with no "stop" between them, because a replay does not
    // go through OnStop.
    struct Case {
        const char* name;
        bool autoPlay, startInEnable, playByCode, routineDriven;
        CallLog afterActivation, afterFirstFrame, afterDisable, afterReenable;
        bool playingWhileDisabled;
    };
    // Rows played by code have both flags off, yet the routine-driven one still plays again on
    // enable: having been playing at the disable is enough. The row "routine, neither" was not
    // playing, so it stays silent.
    const Case cases[] = {
        {"autoPlay", true, false, false, false, {}, {"play"}, {"play"}, {"play"}, true},
        {"startInEnable", true, true, false, false, {"play"}, {"play"}, {"play"}, {"play", "play"}, true},
        {"startInEnable without autoPlay",
         false,
         true,
         false,
         false,
         {"play"},
         {"play"},
         {"play"},
         {"play", "play"},
         true},
        {"neither", false, false, false, false, {}, {}, {}, {}, false},
        {"neither, played by code", false, false, true, false, {}, {"play"}, {"play"}, {"play"}, true},
        // A routine dies with its inactive object: it stops, and plays again once enabled.
        {"routine, autoPlay",
         true,
         false,
         false,
         true,
         {},
         {"play"},
         {"play", "stop"},
         {"play", "stop", "play"},
         false},
        {"routine, startInEnable",
         true,
         true,
         false,
         true,
         {"play"},
         {"play"},
         {"play", "stop"},
         {"play", "stop", "play"},
         false},
        {"routine, played by code",
         false,
         false,
         true,
         true,
         {},
         {"play"},
         {"play", "stop"},
         {"play", "stop", "play"},
         false},
        {"routine, neither", false, false, false, true, {}, {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog log;
        ProbeAnim* anim = Make<ProbeAnim>([&](ProbeAnim& a) {
            a.log = &log;
            a.autoPlay = c.autoPlay;
            a.startInEnable = c.startInEnable;
            a.routineDriven = c.routineDriven;
        });
        // No frame has run yet, so a "play" here can come only from the enable itself.
        EXPECT_EQ(log, c.afterActivation);
        Frames(1);
        // Called after a full frame, so a "play" made by the start of the component would already
        // be in the log.
        if (c.playByCode) anim->Play();
        Frames(1);
        EXPECT_EQ(log, c.afterFirstFrame);
        // The log is compared with no frame in between, so a routine-driven stop has to happen
        // within SetActive.
        anim->gameObject()->SetActive(false);
        EXPECT_EQ(log, c.afterDisable);
        EXPECT_EQ(anim->IsPlaying(), c.playingWhileDisabled);
        anim->gameObject()->SetActive(true);
        Frames(1);
        EXPECT_EQ(log, c.afterReenable);
        // The log dies with this iteration while the object still has its destruction and one more
        // frame to go through.
        anim->log = nullptr;
        engine::Object::Destroy(anim->gameObject());
        Frames(1);
    }
}

// No frame runs between the two SetEnabled calls, so both the stop and the replay must happen
// inside them. The first "play" comes from the default autoplay during the frame before.
TEST_F(LoopingAnimTest, DisablingARoutineDrivenComponentAloneStopsItToo) {
    CallLog log;
    ProbeAnim* anim = Make<ProbeAnim>([&](ProbeAnim& a) {
        a.log = &log;
        a.routineDriven = true;
    });
    Frames(1);
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_EQ(log, (CallLog{"play", "stop", "play"}));
    anim->log = nullptr;
    anim->SetEnabled(false);
}

// The pulse goes from 1 to 0.9 in 0.5 s. After the replay, 0.25 s puts it half way there, at 0.95;
// a run that had simply gone on from 0.9 would be on its way back up instead.
TEST_F(LoopingAnimTest, PulseRunsOnWhileHiddenAndStartsOverWhenShownWithStartInEnable) {
    ScaleAnim* pulse = Make<ScaleAnim>([](ScaleAnim& a) { a.startInEnable = true; });
    Seconds(0.5);
    EXPECT_NEAR(pulse->transform()->localScale().x, 0.9f, 1e-3f);
    pulse->gameObject()->SetActive(false);
    EXPECT_EQ(engine::tween::Tweens::ActiveCount(), 1) << "a disable does not stop a tween-driven pulse";
    pulse->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 1.f) << "replayed from originalScale";
    Seconds(0.25);
    EXPECT_NEAR(pulse->transform()->localScale().x, 0.95f, 1e-3f) << "a quarter pulse from the start again";
    EXPECT_EQ(engine::tween::Tweens::ActiveCount(), 1) << "the replay replaced the old run";
    engine::Object::Destroy(pulse->gameObject());
    Frames(2);
    EXPECT_EQ(engine::tween::Tweens::ActiveCount(), 0) << "destroying the object ends its tween";
}

}  // namespace
}  // namespace OrvikExtension::Animation::test
