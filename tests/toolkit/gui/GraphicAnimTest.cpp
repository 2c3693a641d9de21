// The show/hide animations: skipping, nothing to play, a scale that does not wait, an open
// interrupted by a close, input blocked while animating.
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/toolkit/gui/GuiTestSupport.h"
#include "toolkit/GUI/GUIAnim.h"
#include "toolkit/GUI/GraphicFade.h"
#include "toolkit/GUI/GraphicMove.h"
#include "toolkit/GUI/GraphicScale.h"

namespace OrvikExtension::test {
namespace {

using namespace Animation;

// Builds a small screen by hand for each test. The fade keeps its default half second while the
// move and the scale take a quarter, so the fade decides when the whole screen has finished.
class GraphicAnimTest : public GuiTest {
protected:
    /// A root with a GUIAnim and, below it, a faded panel, a moving bar and a scaled badge.
    void Build(bool withChildren = true) {
        root = engine::GameObject::Create("Screen");
        // Creation hooks wait until an object is active. Keeping the root off during assembly lets
        // GUIAnim start with its children present and their settings filled in.
        root->SetActive(false);
        root->AddComponent<engine::ui::RectTransform>();
        guiAnim = root->AddComponent<GUIAnim>();
        if (withChildren) {
            fade = Child("Panel")->AddComponent<GraphicFade>();
            move = Child("Bar")->AddComponent<GraphicMove>();
            move->visibleConfigs.AnchorPosition = {0, 0};
            move->hiddenConfigs.AnchorPosition = {0, -200};
            move->visibleConfigs.TimeDo = move->hiddenConfigs.TimeDo = 0.25f;
            scale = Child("Badge")->AddComponent<GraphicScale>();
            scale->visibleConfigs.TimeDo = scale->hiddenConfigs.TimeDo = 0.25f;
            // Left out: an inactive object and an animation that is not collected.
            engine::GameObject* off = Child("Off");
            off->AddComponent<GraphicFade>();
            off->SetActive(false);
            Child("Own")->AddComponent<GraphicFade>()->ControlByGUIAnim = false;
        }
        // Activate last: the hooks run now, over the finished tree.
        root->SetActive(true);
    }
    engine::GameObject* Child(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, root->transform());
        go->AddComponent<engine::ui::RectTransform>();
        return go;
    }
    engine::GameObject* root = nullptr;
    GUIAnim* guiAnim = nullptr;
    GraphicFade* fade = nullptr;
    GraphicMove* move = nullptr;
    GraphicScale* scale = nullptr;
    CallLog log;
};

TEST_F(GraphicAnimTest, CollectsActiveControlledAnimationsOnce) {
    Build();
    // Five animations sit below the root, but the one on the inactive object and the one with
    // ControlByGUIAnim off do not count.
    EXPECT_EQ(guiAnim->anims.size(), 3u);
}

TEST_F(GraphicAnimTest, SkippedOpenShowsTheVisibleStateAtOnce) {
    Build();
    guiAnim->skipOpenAnim = true;
    // Start from the hidden look, so the checks below prove that skipping applies the visible
    // state and does not merely find it there.
    fade->group->alpha = 0.f;
    move->target->SetAnchoredPosition({0, -200});
    guiAnim->PlayAnim(GraphicState::Visible, [&] { log.push_back("finish"); });
    EXPECT_EQ(log, CallLog{"finish"});
    EXPECT_EQ(fade->group->alpha, 1.f);
    EXPECT_EQ(move->target->anchoredPosition(), engine::Vec2(0, 0));
    // Closing is not skipped: it takes the fade's half second.
    guiAnim->PlayAnim(GraphicState::Hidden, [&] { log.push_back("hidden"); });
    // At 0.3 s the quarter-second move and scale are over but the fade is not, so "hidden" must
    // still be missing; it arrives by 0.6 s.
    Seconds(0.3);
    EXPECT_EQ(log, CallLog{"finish"});
    Seconds(0.3);
    EXPECT_EQ(log, (CallLog{"finish", "hidden"}));
}

TEST_F(GraphicAnimTest, NothingCollectedFinishesAtOnceBothWays) {
    // With no children there is nothing to wait for, so both callbacks run inside PlayAnim, before
    // any time passes.
    Build(false);
    guiAnim->PlayAnim(GraphicState::Visible, [&] { log.push_back("shown"); });
    guiAnim->PlayAnim(GraphicState::Hidden, [&] { log.push_back("hidden"); });
    EXPECT_EQ(log, (CallLog{"shown", "hidden"}));
}

TEST_F(GraphicAnimTest, ScaleThatDoesNotWaitCountsAtOnceAndStartsAfterItsDelay) {
    // The delay counts real time: a popup opening over a paused game still grows on time.
    for (float timeScale : {1.f, 0.f}) {
        SCOPED_TRACE(timeScale);
        // Drops the "done" of the previous pass, which would otherwise fail the exact comparisons
        // of this one.
        log.clear();
        engine::Time::SetTimeScale(timeScale);
        Build(false);
        scale = Child("Badge")->AddComponent<GraphicScale>();
        scale->mustWait = false;
        scale->delayPlay = 0.2f;
        scale->hiddenConfigs.Scale = engine::Vec3(0.5f);
        scale->visibleConfigs.TimeDo = 0.25f;
        // Played directly and not through GUIAnim, so the callback belongs to this one animation.
        // The hidden scale is applied at once, before the delay runs.
        scale->PlayAnimation(GraphicState::Visible, [&] { log.push_back("done"); });
        EXPECT_EQ(log, CallLog{"done"});
        EXPECT_EQ(scale->transform()->localScale(), engine::Vec3(0.5f));
        // Growth runs from 0.2 s to 0.45 s. The checks fall at 0.15 s (still waiting), 0.3 s
        // (growing) and 0.6 s (finished, with no second "done").
        Seconds(0.15);
        EXPECT_EQ(scale->transform()->localScale(), engine::Vec3(0.5f));
        Seconds(0.15);
        EXPECT_GT(scale->transform()->localScale().x, 0.5f);
        Seconds(0.3);
        EXPECT_EQ(scale->transform()->localScale(), engine::Vec3(1.f));
        EXPECT_EQ(log, CallLog{"done"});
    }
    engine::Time::SetTimeScale(1.f);
}

TEST_F(GraphicAnimTest, CloseBeforeTheOpenEndedReportsOnlyTheClose) {
    Build();
    guiAnim->PlayAnim(GraphicState::Visible, [&] { log.push_back("opened"); });
    Seconds(0.2);
    const float alphaThen = fade->group->alpha;
    // Proves the open was really under way when the close interrupts it.
    EXPECT_GT(alphaThen, 0.f);
    guiAnim->PlayAnim(GraphicState::Hidden, [&] { log.push_back("closed"); });
    // Each animation restarts from the other state's configuration.
    EXPECT_EQ(fade->group->alpha, 1.f);
    // Long enough for both the close and the rest of the open, so a leftover "opened" callback
    // would show up in the log.
    Seconds(1.0);
    EXPECT_EQ(log, CallLog{"closed"});
    EXPECT_EQ(fade->group->alpha, 0.f);
    EXPECT_EQ(move->target->anchoredPosition(), engine::Vec2(0, -200));
    EXPECT_EQ(scale->transform()->localScale(), engine::Vec3(0.f));
}

TEST_F(GraphicAnimTest, InputWaitsForTheAnimationWhenAskedTo) {
    Build();
    guiAnim->animatingInteractable = false;
    guiAnim->PlayAnim(GraphicState::Visible, [&] { log.push_back("opened"); });
    EXPECT_FALSE(guiAnim->group->interactable);
    // The move and the scale have ended by now, yet input stays blocked until the slowest
    // animation, the fade, is done.
    Seconds(0.3);
    EXPECT_FALSE(guiAnim->group->interactable);
    Seconds(0.3);
    EXPECT_TRUE(guiAnim->group->interactable);
    EXPECT_EQ(log, CallLog{"opened"});
}

TEST_F(GraphicAnimTest, AnimationsPlayWhileTheGameIsPaused) {
    Build();
    engine::Time::SetTimeScale(0.f);
    guiAnim->PlayAnim(GraphicState::Visible, [&] { log.push_back("opened"); });
    // Seconds still advances real time at time scale 0, and 0.6 s covers the half-second fade.
    Seconds(0.6);
    EXPECT_EQ(log, CallLog{"opened"});
}

}  // namespace
}  // namespace OrvikExtension::test
