// Decorations out of view: the view cone keeps what may show and drops what cannot; a culled
// tween writes nothing while out of view, runs its callbacks, and shows the right phase again
// the moment it is seen; finite tweens and control calls still land on their values.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ViewCull.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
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

TEST_F(ViewCullTweenTest, WithoutAViewNothingIsCulled) {
    ViewCull::SetSource({});
    LocalMove(culled, {0, 0, 30}, 1.f).SetEase(Ease::Linear).SetCullOutOfView(culled);
    Step(0.5f);
    EXPECT_NEAR(culled->localPosition().z, 25.f, 1e-4f);
}

}  // namespace
}  // namespace engine::tween::test
