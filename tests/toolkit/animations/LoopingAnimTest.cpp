// When the looping family plays by itself: on start, on every enable, or never; disabling
// stops a playing animation and enabling again plays it from its start state.
#include "engine/core/Object.h"
#include "tests/toolkit/animations/AnimationTestSupport.h"
#include "toolkit/Animations/LoopingAnim.h"
#include "toolkit/Animations/ScaleAnim.h"

namespace OrvikExtension::Animation::test {
namespace {

using engine::test::CallLog;

class ProbeAnim : public LoopingAnim {
public:
    CallLog* log = nullptr;

protected:
    void OnPlay() override {
        if (log) log->push_back("play");
    }
    void OnStop() override {
        if (log) log->push_back("stop");
    }
};

using LoopingAnimTest = AnimationTest;

TEST_F(LoopingAnimTest, PlaysOnStartOnEveryEnableOrNeverAsSet) {
    struct Case {
        const char* name;
        bool autoPlay, startInEnable, playByCode;
        CallLog afterActivation, afterFirstFrame, afterDisable, afterReenable;
    };
    const Case cases[] = {
        {"autoPlay", true, false, false, {}, {"play"}, {"play", "stop"}, {"play", "stop", "play"}},
        {"startInEnable", true, true, false, {"play"}, {"play"}, {"play", "stop"}, {"play", "stop", "play"}},
        {"startInEnable without autoPlay",
         false,
         true,
         false,
         {"play"},
         {"play"},
         {"play", "stop"},
         {"play", "stop", "play"}},
        {"neither", false, false, false, {}, {}, {}, {}},
        {"neither, played by code",
         false,
         false,
         true,
         {},
         {"play"},
         {"play", "stop"},
         {"play", "stop", "play"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog log;
        ProbeAnim* anim = Make<ProbeAnim>([&](ProbeAnim& a) {
            a.log = &log;
            a.autoPlay = c.autoPlay;
            a.startInEnable = c.startInEnable;
        });
        EXPECT_EQ(log, c.afterActivation);
        Frames(1);
        if (c.playByCode) anim->Play();
        Frames(1);
        EXPECT_EQ(log, c.afterFirstFrame);
        anim->gameObject()->SetActive(false);
        EXPECT_EQ(log, c.afterDisable);
        EXPECT_FALSE(anim->IsPlaying());
        anim->gameObject()->SetActive(true);
        Frames(1);
        EXPECT_EQ(log, c.afterReenable);
        engine::Object::Destroy(anim->gameObject());
        Frames(1);
    }
}

TEST_F(LoopingAnimTest, DisablingTheComponentAloneStopsItToo) {
    CallLog log;
    ProbeAnim* anim = Make<ProbeAnim>([&](ProbeAnim& a) { a.log = &log; });
    Frames(1);
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_EQ(log, (CallLog{"play", "stop", "play"}));
    anim->log = nullptr;
    anim->SetEnabled(false);
}

TEST_F(LoopingAnimTest, ReenabledPulseStartsOverFromItsStartState) {
    ScaleAnim* pulse = Make<ScaleAnim>([](ScaleAnim& a) { a.startInEnable = true; });
    Seconds(0.5);
    EXPECT_NEAR(pulse->transform()->localScale().x, 0.9f, 1e-3f);
    pulse->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 1.f) << "stopped: back to originalScale";
    EXPECT_EQ(engine::tween::Tweens::ActiveCount(), 0) << "no tween runs for a disabled animation";
    pulse->gameObject()->SetActive(true);
    Seconds(0.25);
    EXPECT_NEAR(pulse->transform()->localScale().x, 0.95f, 1e-3f) << "a quarter pulse from the start again";
}

}  // namespace
}  // namespace OrvikExtension::Animation::test
