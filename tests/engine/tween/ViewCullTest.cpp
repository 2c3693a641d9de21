// Decorations out of view: the view cone keeps what may show and drops what cannot; a culled
// tween writes nothing while out of view, runs its callbacks, and shows the right phase again
// the moment it is seen; finite tweens and control calls still land on their values.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ViewCull.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/detail/TweenManager.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::tween::test {
namespace {

TEST(ViewCullCone, KeepsWhatMayShowAndDropsTheRest) {
    ViewCull::View view;
    view.eye = {0, 0, 0};
    view.forward = {0, 0, 1};
    view.halfAngle = 40.f;
    view.range = 100.f;
    struct Case {
        const char* name;
        Vec3 point;
        float radius;
        bool seen;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 50}, 0.f, true},
        {"beyond the range", {0, 0, 103}, 0.f, false},
        {"beyond the range but large enough to reach in", {0, 0, 103}, 2.f, true},
        {"behind the eye", {0, 0, -20}, 0.f, false},
        {"just behind the eye, within the margin", {0, 0, -1.5f}, 0.f, true},
        {"inside the cone near its side", {15, 0, 20}, 0.f, true},
        {"well outside the side", {40, 0, 10}, 0.f, false},
        {"outside the side but its edge within the margin", {10.f, 0, 10}, 0.f, true},
        {"to the side, big enough to reach into the cone", {40, 0, 10}, 30.f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(ViewCull::Sees(view, c.point, c.radius), c.seen) << c.name;

    // A wide-open view sees the whole front half, nothing behind.
    view.halfAngle = 90.f;
    EXPECT_TRUE(ViewCull::Sees(view, {50, 0, 0.5f}, 0.f));
    EXPECT_FALSE(ViewCull::Sees(view, {0, 0, -10}, 0.f));
}

TEST(ViewCullCone, IsWideEnoughForTheWidestScreen) {
    // 60 degrees top to bottom on a 2.4 : 1 screen: its corners are 56.3 degrees off the axis.
    EXPECT_NEAR(ViewCull::HalfAngleFor(60.f), 56.3f, 0.1f);
}

class ViewCullTweenTest : public TweenTest {
protected:
    ViewCull::View view;
    Transform* culled = nullptr;
    Transform* twin = nullptr;

    void SetUp() override {
        TweenTest::SetUp();
        view.eye = {0, 0, 0};
        view.halfAngle = 30.f;
        view.range = 50.f;
        LookAway();
        ViewCull::SetSource([this](ViewCull::View& out) {
            out = view;
            return true;
        });
        culled = GameObject::Create("culled")->transform();
        twin = GameObject::Create("twin")->transform();
        culled->SetPosition({0, 0, 20});
        twin->SetPosition({0, 0, 20});
    }
    void TearDown() override {
        ViewCull::SetSource({});
        TweenTest::TearDown();
    }
    void LookAway() {
        view.forward = {0, 0, -1};
        ViewCull::Invalidate();
    }
    void LookAt() {
        view.forward = {0, 0, 1};
        ViewCull::Invalidate();
    }
};

TEST_F(ViewCullTweenTest, ASpinOutOfViewStandsStillAndShowsTheRightPhaseWhenSeenAgain) {
    int culledLoops = 0, twinLoops = 0;
    LocalRotateBy(culled, {0, 360, 0}, 2.f)
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .SetCullOutOfView(culled)
        .OnStepComplete([&] { ++culledLoops; });
    LocalRotateBy(twin, {0, 360, 0}, 2.f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] {
        ++twinLoops;
    });
    const std::uint32_t versionBefore = culled->version();

    // 5.5 s out of view: no write at all, yet its loops are counted as they pass.
    Step(1.f / 60.f, 330);
    EXPECT_EQ(culled->version(), versionBefore);
    EXPECT_EQ(culled->localRotation(), IdentityQuat());
    EXPECT_EQ(culledLoops, 2);
    EXPECT_EQ(culledLoops, twinLoops);

    // Seen again: the very next step shows what the spin that never stopped shows.
    LookAt();
    Step(1.f / 60.f);
    EXPECT_LT(AngleBetween(culled->localRotation(), twin->localRotation()), 0.01f);
    EXPECT_GT(AngleBetween(culled->localRotation(), IdentityQuat()), 10.f);

    // Out of view once more: it keeps the last shown pose.
    LookAway();
    const Quat shown = culled->localRotation();
    Step(1.f / 60.f, 30);
    EXPECT_EQ(culled->localRotation(), shown);
}

TEST_F(ViewCullTweenTest, FiniteTweensAndControlCallsStillLand) {
    // A move that ends out of view lands on its end.
    LocalMove(culled, {0, 0, 30}, 0.5f).SetCullOutOfView(culled);
    Step(0.1f);
    EXPECT_EQ(culled->localPosition(), Vec3(0, 0, 20));
    Step(0.1f, 4);
    EXPECT_EQ(culled->localPosition(), Vec3(0, 0, 30));

    // A jump to a time writes there; Complete writes the end.
    Tween scale = Scale(culled, 3.f, 1.f).SetEase(Ease::Linear).SetLoops(-1).SetCullOutOfView(culled);
    scale.Goto(0.5f, true);
    EXPECT_NEAR(culled->localScale().x, 2.f, 1e-4f);
    scale.Complete();
    EXPECT_NEAR(culled->localScale().x, 3.f, 1e-4f);

    // The parts of a looping sequence write their ends only, so each leg still arrives.
    culled->SetLocalScale(Vec3(1.f));
    Sequence pulse = NewSequence()
                         .Append(Scale(culled, 2.f, 0.5f).SetEase(Ease::Linear).SetCullOutOfView(culled))
                         .Append(Scale(culled, 1.f, 0.5f).SetEase(Ease::Linear).SetCullOutOfView(culled));
    pulse.SetLoops(-1);
    Step(0.25f);
    EXPECT_EQ(culled->localScale(), Vec3(1.f));
    Step(0.25f);
    EXPECT_EQ(culled->localScale(), Vec3(2.f));
    LookAt();
    Step(0.25f);
    EXPECT_NEAR(culled->localScale().x, 1.5f, 1e-4f);
}

// Decorations of every kind the game loops, each made on a transform and told whether to cull.
struct Decoration {
    const char* name;
    std::function<void(Transform*, const Transform* cullAt)> make;
    /// Out of view it leaves the pass (an endless tween on its own).
    bool parks = true;
};

const Decoration kDecorations[] = {
    {"spin about one axis",
     [](Transform* t, const Transform* at) {
         LocalRotateBy(t, {0, 360, 0}, 1.3f).SetEase(Ease::Linear).SetLoops(-1).SetCullOutOfView(at);
     }},
    {"tumble about three axes",
     [](Transform* t, const Transform* at) {
         LocalRotateBy(t, {90, 200, -45}, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1).SetCullOutOfView(at);
     }},
    {"swing to angles and back",
     [](Transform* t, const Transform* at) {
         LocalRotate(t, Vec3{0, 0, 40}, 0.45f)
             .SetEase(Ease::InOutQuad)
             .SetLoops(-1, LoopType::Yoyo)
             .SetCullOutOfView(at);
     }},
    {"pulse of scale",
     [](Transform* t, const Transform* at) {
         Scale(t, 1.6f, 0.35f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo).SetCullOutOfView(at);
     }},
    {"drift that adds up",
     [](Transform* t, const Transform* at) {
         LocalMove(t, t->localPosition() + Vec3(0, 0.5f, 0), 0.6f)
             .SetEase(Ease::Linear)
             .SetLoops(-1, LoopType::Incremental)
             .SetCullOutOfView(at);
     }},
    {"bob made of a timeline",
     [](Transform* t, const Transform* at) {
         const Vec3 rest = t->localPosition();
         Sequence bob = NewSequence();
         bob.Append(LocalMove(t, rest + Vec3(0, 1, 0), 0.4f).SetEase(Ease::InOutSine).SetCullOutOfView(at));
         bob.AppendInterval(0.15f);
         bob.Append(LocalMove(t, rest, 0.4f).SetEase(Ease::InOutSine).SetCullOutOfView(at));
         bob.SetLoops(-1).SetDelay(0.2f);
     },
     false},
};

TEST_F(ViewCullTweenTest, ALoopSeenAgainHasExactlyTheStateItWouldHaveHad) {
    // Frame times out of view: a few that repeat, and ones that change every frame (more kinds
    // than the log of a parked clock holds at once).
    const std::vector<float> uneven = {1.f / 60.f, 1.f / 30.f, 0.011f, 1.f / 60.f, 0.05f};
    std::vector<float> changing;
    for (int i = 0; i < 150; ++i) changing.push_back(0.01f + 0.0001f * static_cast<float>(i));
    for (const auto& frames : {uneven, changing}) {
        for (const Decoration& d : kDecorations) {
            SCOPED_TRACE(std::string(d.name) +
                         (frames.size() == uneven.size() ? "" : ", frame times changing"));
            Tweens::Reset();
            for (Transform* t : {culled, twin}) {
                t->SetLocalPosition({0, 0, 20});
                t->SetLocalRotation(EulerToQuat({0, 30, 0}));
                t->SetLocalScale(Vec3(1.f));
            }
            LookAway();
            d.make(culled, culled);
            d.make(twin, nullptr);
            // Uneven frames over many loops out of view, then one step in view.
            for (int i = 0; i < 150; ++i) Step(frames[static_cast<size_t>(i) % frames.size()]);
            // A lone endless tween out of view is off the pass (a timeline runs its parts).
            EXPECT_EQ(detail::TweenManager::Get().ParkedCount(), d.parks ? 1 : 0);
            LookAt();
            Step(1.f / 60.f);
            EXPECT_EQ(detail::TweenManager::Get().ParkedCount(), 0);
            EXPECT_EQ(culled->localPosition(), twin->localPosition());
            EXPECT_EQ(culled->localRotation(), twin->localRotation());
            EXPECT_EQ(culled->localScale(), twin->localScale());
            // And in view it keeps moving in step with the twin.
            Step(0.021f, 7);
            EXPECT_EQ(culled->localPosition(), twin->localPosition());
            EXPECT_EQ(culled->localRotation(), twin->localRotation());
            EXPECT_EQ(culled->localScale(), twin->localScale());
        }
    }
}

TEST_F(ViewCullTweenTest, OutOfViewEveryCallbackAndEndingRunsAsInView) {
    // Each ending is played on a culled tween and on its twin in view: the callbacks they run
    // and the values they leave must be the same.
    struct Ending {
        const char* name;
        int loops;
        /// Ends both tweens alike.
        std::function<void(Tween&, Tween&)> end;
        /// Ends on its end value (a kill leaves the last value shown, which differs out of view).
        bool lands;
    };
    const Ending endings[] = {
        {"killed", -1,
         [](Tween& x, Tween& y) {
             x.Kill();
             y.Kill();
         },
         false},
        {"killed with completion", -1,
         [](Tween& x, Tween& y) {
             x.Kill(true);
             y.Kill(true);
         },
         true},
        {"completed", -1,
         [](Tween& x, Tween& y) {
             x.Complete();
             y.Complete();
         },
         true},
        {"paused, then killed", -1,
         [](Tween& x, Tween& y) {
             x.Pause();
             y.Pause();
             Step(0.1f, 3);
             x.Kill();
             y.Kill();
         },
         false},
        {"runs out by itself", 3, [](Tween&, Tween&) { Step(0.1f, 30); }, true},
        {"killed through its target", -1,
         [this](Tween&, Tween&) {
             Tweens::KillTarget(culled->gameObject());
             Tweens::KillTarget(twin->gameObject());
         },
         false},
        {"completed through its id", -1,
         [](Tween&, Tween&) {
             Tweens::Complete("culled");
             Tweens::Complete("twin");
         },
         true},
    };
    // Per step callbacks keep a culled tween on the pass; with neither it is parked.
    const char* const kinds[] = {"with OnUpdate", "with OnStepComplete", "with neither"};
    for (const Ending& e : endings) {
        for (const std::string kind : kinds) {
            SCOPED_TRACE(std::string(e.name) + ", " + kind);
            Tweens::Reset();
            LookAway();
            auto make = [&](Transform* t, const Transform* at, CallLog& log) {
                t->SetLocalScale(Vec3(1.f));
                Tween tween = Scale(t, 2.f, 0.5f)
                                  .SetEase(Ease::Linear)
                                  .SetLoops(e.loops, LoopType::Yoyo)
                                  .SetCullOutOfView(at)
                                  .SetId(t->gameObject()->name());
                if (kind == kinds[0]) tween.OnUpdate([&log] { log.push_back("update"); });
                if (kind == kinds[1]) tween.OnStepComplete([&log] { log.push_back("loop"); });
                return tween.OnStart([&log] { log.push_back("start"); })
                    .OnComplete([&log] { log.push_back("complete"); })
                    .OnKill([&log] { log.push_back("kill"); });
            };
            CallLog culledLog, twinLog;
            Tween a = make(culled, culled, culledLog);
            Tween b = make(twin, nullptr, twinLog);
            Step(0.2f, 6);
            EXPECT_EQ(detail::TweenManager::Get().ParkedCount(), kind == kinds[2] && e.loops < 0 ? 1 : 0);
            e.end(a, b);
            EXPECT_FALSE(a.IsActive());
            EXPECT_FALSE(b.IsActive());
            EXPECT_EQ(culledLog, twinLog);
            ASSERT_FALSE(culledLog.empty());
            EXPECT_EQ(culledLog.back(), "kill");
            if (e.lands) {
                EXPECT_EQ(culled->localScale(), twin->localScale());
            }
        }
    }
}

TEST_F(ViewCullTweenTest, AParkedTweenAskedDuringAPassReadsAsThoughItHadBeenStepped) {
    // Another tween's callback reads a parked spin and its twin in view, from before or from
    // after their places in the pass: the two must agree every time.
    enum class Reader { None, Before, After };
    Reader reader = Reader::None;
    std::vector<std::string> disagreements;
    int reads = 0;
    Tween spin, shown;
    float value = 0.f;
    auto watch = [&](Reader who) {
        return [&, who] {
            if (reader != who) return;
            ++reads;
            if (spin.Elapsed() != shown.Elapsed() || spin.CompletedLoops() != shown.CompletedLoops())
                disagreements.push_back(std::to_string(reads));
        };
    };
    To([&] { return value; }, [&](float v) { value = v; }, 1.f, 100.f).OnUpdate(watch(Reader::Before));
    spin =
        LocalRotateBy(culled, {0, 360, 0}, 0.25f).SetEase(Ease::Linear).SetLoops(-1).SetCullOutOfView(culled);
    shown = LocalRotateBy(twin, {0, 360, 0}, 0.25f).SetEase(Ease::Linear).SetLoops(-1);
    To([&] { return value; }, [&](float v) { value = v; }, 1.f, 100.f).OnUpdate(watch(Reader::After));
    Step(1.f / 60.f, 3);
    int parkedReads = 0;
    for (int i = 0; i < 60; ++i) {
        reader = i % 3 == 0 ? Reader::None : i % 3 == 1 ? Reader::Before : Reader::After;
        if (reader != Reader::None && detail::TweenManager::Get().ParkedCount() == 1) ++parkedReads;
        Step(i % 2 ? 1.f / 60.f : 0.021f);
    }
    EXPECT_EQ(reads, 40);
    // Out of view it parks again at each step inside a loop (a step ending a loop leaves it on
    // the pass until the next), so most reads wake it.
    EXPECT_GT(parkedReads, 30);
    EXPECT_EQ(disagreements, std::vector<std::string>{});
    LookAt();
    Step(1.f / 60.f);
    EXPECT_EQ(culled->localRotation(), twin->localRotation());
}

TEST_F(ViewCullTweenTest, AParkedTweenWhoseTargetIsDestroyedEndsWithoutTouchingIt) {
    // Seen again or not, a parked spin of a destroyed object stops silently (the sanitizer build
    // catches any touch of the freed transform); a kill through its id finds nothing.
    for (const bool seenAgain : {false, true}) {
        SCOPED_TRACE(seenAgain ? "seen again" : "still out of view");
        Tweens::Reset();
        LookAway();
        GameObject* doomed = GameObject::Create("doomed");
        doomed->transform()->SetPosition({0, 0, 20});
        bool killed = false;
        Tween spin = LocalRotateBy(doomed->transform(), {0, 360, 0}, 0.5f)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1)
                         .SetCullOutOfView(doomed->transform())
                         .SetId("doomed spin")
                         .OnKill([&killed] { killed = true; });
        Frames(10);
        ASSERT_EQ(detail::TweenManager::Get().ParkedCount(), 1);
        Object::Destroy(doomed);
        Frames(1);  // freed at the end of this frame
        if (seenAgain) LookAt();
        Frames(3);
        EXPECT_EQ(Tweens::Kill("doomed spin"), 0);
        EXPECT_FALSE(spin.IsActive());
        EXPECT_FALSE(killed);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
        EXPECT_EQ(detail::TweenManager::Get().ParkedCount(), 0);
    }
}

TEST_F(ViewCullTweenTest, APathOutOfViewStillTravelsAndReportsItsWaypoints) {
    // Game code follows a path's waypoints (lifts, ships), so culling never holds one back.
    const Vec3 route[] = {{0, 0, 20}, {0, 2, 20}};
    CallLog reached;
    LocalPath(culled, route, 1.f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .SetCullOutOfView(culled)
        .OnWaypointChange([&reached](int i) { reached.push_back(std::to_string(i)); });
    Step(0.25f, 3);
    ExpectNear(culled->localPosition(), {0, 1.5f, 20});
    Step(0.25f);
    EXPECT_EQ(reached, (CallLog{"0", "1"}));
}

TEST_F(ViewCullTweenTest, WithoutAViewNothingIsCulled) {
    ViewCull::SetSource({});
    LocalMove(culled, {0, 0, 30}, 1.f).SetEase(Ease::Linear).SetCullOutOfView(culled);
    Step(0.5f);
    EXPECT_NEAR(culled->localPosition().z, 25.f, 1e-4f);
}

}  // namespace
}  // namespace engine::tween::test
