// Tutorials: the click tutorial over a button (one at a time, paused, touches through the hole
// only), the one-time panel, and the speech box on real time.
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoleImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/ClickTutorial.h"
#include "game/screens/Speech.h"
#include "game/screens/TutorialManagerC2.h"
#include "tests/game/screens/ScreensTestSupport.h"
#include "toolkit/Pool/PoolObjects.h"

namespace screens_test {
namespace {

class TutorialTest : public ScreensTest {
protected:
    /// A canvas with two buttons side by side, each logging its presses.
    void SetUp() override {
        ScreensTest::SetUp();
        engine::GameObject* root = scene.CreateGameObject("Canvas");
        root->AddComponent<engine::ui::RectTransform>();
        canvas = root->AddComponent<engine::ui::Canvas>();
        target = MakeButton(root, "Target", {-150.f, 0.f});
        other = MakeButton(root, "Other", {150.f, 0.f});
        Frames(1);
    }
    engine::ui::Button* MakeButton(engine::GameObject* parent, const std::string& name, engine::Vec2 at) {
        engine::GameObject* go = scene.CreateGameObject(name, parent->transform());
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta({200.f, 120.f});
        go->AddComponent<engine::ui::Image>();
        auto* button = go->AddComponent<engine::ui::Button>();
        connections += button->onClick.Subscribe([this, name] { log.push_back(name + " pressed"); });
        return button;
    }
    ClickTutorial* Showing() { return canvas->GetComponentInChildren<ClickTutorial>(); }

    engine::ui::Canvas* canvas = nullptr;
    engine::ui::Button* target = nullptr;
    engine::ui::Button* other = nullptr;
    engine::ConnectionSet connections;
    engine::test::CallLog log;
};

TEST_F(TutorialTest, ClickTutorialPausesLetsOnlyItsButtonThroughAndIgnoresASecondOne) {
    auto* manager = OrvikExtension::OrvikEManager::Ins();
    manager->ShowClickTutorial(canvas, target, [this] { log.push_back("finish"); });
    manager->ShowClickTutorial(canvas, other, [this] { log.push_back("second finish"); });
    ClickTutorial* tutorial = Showing();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(Paused(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(manager->isShowingClickTutorial);
    EXPECT_TRUE(std::any_of(infos.begin(), infos.end(),
                            [](const std::string& l) { return l.rfind("Tutorial for Target: ", 0) == 0; }));

    // The hole sits on the button; the other button lies under the overlay.
    engine::ui::Canvas::ForceUpdateCanvases();
    const engine::ui::Rect hole = tutorial->mask->GetWorldRect();
    const engine::ui::Rect button =
        target->gameObject()->GetComponent<engine::ui::RectTransform>()->GetWorldRect();
    EXPECT_NEAR(hole.x, button.x, 0.5f);
    EXPECT_NEAR(hole.width, button.width, 0.5f);

    // The overlay is drawn around the hole, so the button shows clear through it.
    auto* overlay = tutorial->GetComponentInChildren<engine::ui::HoleImage>();
    ASSERT_NE(overlay, nullptr);
    Frames(1);
    const engine::Vec2 overlayCentre = overlay->rectTransform()->GetWorldRect().center();
    const engine::ui::Rect drawnHole = overlay->HoleRect();
    EXPECT_NEAR(drawnHole.x + overlayCentre.x, button.x, 0.5f);
    EXPECT_NEAR(drawnHole.y + overlayCentre.y, button.y, 0.5f);
    EXPECT_NEAR(drawnHole.width, button.width, 0.5f);
    EXPECT_NEAR(drawnHole.height, button.height, 0.5f);
    const engine::ui::UIMesh& mesh = overlay->UpdateMesh(1.f);
    EXPECT_EQ(mesh.vertices.size(), 16u) << "four bands around the hole";
    for (size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) {
        const engine::ui::Rect band = engine::ui::Rect::MinMax(mesh.vertices[i].position + overlayCentre,
                                                               mesh.vertices[i + 2].position + overlayCentre);
        EXPECT_FALSE(band.Contains(button.center())) << "a dark band over the button";
    }

    // Touches inside the hole's edge reach the button; just outside it, the overlay takes them.
    const engine::Vec2 inset(6.f, 6.f);
    Tap(button.min() - inset);
    Tap(button.max() + inset);
    Tap({button.center().x, button.yMax() + inset.y});
    EXPECT_TRUE(log.empty());
    TapOn(other);
    EXPECT_TRUE(log.empty());

    Tap(button.min() + inset);  // in the hole, by its corner
    EXPECT_EQ(log, (engine::test::CallLog{"Target pressed", "finish"}));
    EXPECT_EQ(Paused(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(manager->isShowingClickTutorial);
    EXPECT_FALSE(tutorial->gameObject()->activeSelf()) << "back in the pool";

    // The button is its own again, and the next tutorial reuses the pooled overlay.
    TapOn(target);
    EXPECT_EQ(log.back(), "Target pressed");
    manager->ShowClickTutorial(canvas, other, [this] { log.push_back("other finish"); });
    EXPECT_EQ(Showing(), tutorial);
    TapOn(other);
    EXPECT_EQ(log.back(), "other finish");
    EXPECT_EQ(std::count(log.begin(), log.end(), "second finish"), 0);
}

TEST_F(TutorialTest, ClickTutorialHandPointsAtTheHoleFromTheScreensMiddle) {
    // A button high on the screen gets the hand below it; a low one (a bottom bar's, over the
    // banner strip) above it. The pooled overlay is reused in turn, so each case also undoes the
    // one before.
    struct HandCase {
        const char* name;
        float buttonY;  // anchored position, from the screen's centre
        bool above;
    };
    const HandCase cases[] = {
        {"high", 450.f, false}, {"low", -560.f, true}, {"middle", 40.f, false}, {"low again", -300.f, true}};
    auto* manager = OrvikExtension::OrvikEManager::Ins();
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ui::Button* button = MakeButton(canvas->gameObject(), c.name, {0.f, c.buttonY});
        bool finished = false;
        manager->ShowClickTutorial(canvas, button, [&finished] { finished = true; });
        ClickTutorial* tutorial = Showing();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_TRUE(tutorial->hand.Get());
        Frames(2);  // the bob runs on real time
        engine::ui::Canvas::ForceUpdateCanvases();

        const engine::ui::Rect hole = tutorial->mask->GetWorldRect();
        const engine::ui::Rect hand = tutorial->hand->GetWorldRect();
        const engine::ui::Rect screen = canvas->GetComponent<engine::ui::RectTransform>()->GetWorldRect();
        const engine::Vec3 pointing = tutorial->hand->transform()->right();
        // The hand stands its authored 80 units off the hole's edge, less the bob's 30 at most.
        if (c.above) {
            EXPECT_GE(hand.center().y - hole.yMax(), 50.f - 0.5f) << "above the hole";
            EXPECT_LE(hand.center().y - hole.yMax(), 80.f + 0.5f) << "above the hole";
            EXPECT_LT(pointing.y, -0.99f) << "pointing down at it";
        } else {
            EXPECT_GE(hole.yMin() - hand.center().y, 50.f - 0.5f) << "below the hole";
            EXPECT_LE(hole.yMin() - hand.center().y, 80.f + 0.5f) << "below the hole";
            EXPECT_GT(pointing.y, 0.99f) << "pointing up at it";
        }
        EXPECT_NEAR(hand.center().x, hole.center().x, 0.5f);
        EXPECT_GE(hand.yMin(), screen.yMin()) << "on the screen";
        EXPECT_LE(hand.yMax(), screen.yMax()) << "on the screen";

        TapOn(button);
        EXPECT_TRUE(finished);
    }
}

TEST_F(TutorialTest, OneTimePanelStaysClosedOnceClosed) {
    engine::GameObject* panel = scene.CreateGameObject("Panel", canvas->transform());
    panel->AddComponent<engine::ui::RectTransform>();
    auto* tutorial = panel->AddComponent<TutorialManagerC2>();
    tutorial->closeButton.Reset(other);
    Frames(1);
    tutorial->CheckShow();
    EXPECT_TRUE(panel->activeSelf());
    other->Press();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("ShowTutorial", 0), 1);
    panel->SetActive(true);
    tutorial->CheckShow();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TutorialTest, SpeechTypesOnRealTimeAndClicksShowTheLineOrMoveOn) {
    engine::GameObject* box = scene.CreateGameObject("Speech", canvas->transform());
    box->AddComponent<engine::ui::RectTransform>();
    auto* speech = box->AddComponent<Speech>();
    speech->speechText.Reset(box->AddComponent<engine::ui::Text>());
    speech->timeDoText = 0.1f;
    speech->maxTimeWait = 1.f;
    Frames(1);
    int finished = 0;
    // Inside a pausing popup: game time stands still, the box goes on.
    engine::Time::SetTimeScale(0.f);
    speech->StartConversation({"Hello_there", "Bye"}, [&] { ++finished; });
    Seconds(0.5);
    EXPECT_TRUE(speech->isTexting);
    EXPECT_EQ(speech->speechText->text.size(), 5u);
    speech->OnClick();  // typing: the whole line at once
    EXPECT_FALSE(speech->isTexting);
    EXPECT_EQ(speech->speechText->text, "Hello\nthere");
    Seconds(0.5);
    EXPECT_EQ(speech->conversationIndex, 0);
    Seconds(0.6);  // past maxTimeWait: the next line
    EXPECT_EQ(speech->conversationIndex, 1);
    Seconds(0.4);
    EXPECT_EQ(speech->speechText->text, "Bye");
    speech->OnClick();  // done typing: moves on, past the last line
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(box->activeSelf());

    speech->StartConversation({}, [&] { ++finished; });
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(box->activeSelf());
    engine::Time::SetTimeScale(1.f);
}

}  // namespace
}  // namespace screens_test
