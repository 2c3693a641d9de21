// The reward bar's flying icons, the rating flow and popup, and countdown timers.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/toolkit/widgets/WidgetTestSupport.h"
#include "toolkit/Common/OrvikEManager.h"
#include "toolkit/Datas/PlayerDatas.h"
#include "toolkit/GUI/GUIController.h"
#include "toolkit/Pool/PoolObjects.h"
#include "toolkit/Widgets/GetPointBar.h"
#include "toolkit/Widgets/RateGUI.h"
#include "toolkit/Widgets/Timer.h"

namespace OrvikExtension::test {
namespace {

using namespace GUI;

// Drives the reward bar, the rating popup and the countdown timer through stepped frames and
// checks what they report and when. MakeBar builds the canvas and bar for the icon tests, the
// popup tests open theirs through RateApp or GUIController, and the timer tests use a bare text
// object. Callbacks append words to log, so one comparison shows that a callback ran, how often
// and in what order. The OnRate subscriptions are kept in connections.
class RewardTest : public WidgetTest {
protected:
    /// A coin bar at the top right with its icon, and a canvas to fly across.
    UI::GetPointBar* MakeBar() {
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::ui::RectTransform>();
        canvasObject->AddComponent<engine::ui::CanvasScaler>();
        canvasObject->AddComponent<engine::ui::Canvas>();
        engine::GameObject* barObject = engine::GameObject::Create("CoinBar", canvasObject->transform());
        // Inactive while it is put together, so the bar first becomes active with its destination
        // already assigned.
        barObject->SetActive(false);
        auto* barRect = barObject->AddComponent<engine::ui::RectTransform>();
        // Stretched over the whole canvas with no margin, so the icon's (300, 600) is an offset
        // from the canvas centre.
        barRect->SetAnchors({0, 0}, {1, 1});
        barRect->SetSizeDelta({0, 0});
        engine::GameObject* iconObject = engine::GameObject::Create("Icon", barObject->transform());
        destination = iconObject->AddComponent<engine::ui::RectTransform>();
        destination->SetAnchoredPosition({300, 600});
        destination->SetSizeDelta({48, 48});
        // This colour and the 48 x 48 size are what the flying icons are later checked against:
        // they take their look from the destination.
        iconObject->AddComponent<engine::ui::Image>()->color = engine::Color(1, 0.8f, 0.2f, 1);
        auto* bar = barObject->AddComponent<UI::GetPointBar>();
        bar->destination.Reset(destination);
        barObject->SetActive(true);
        return bar;
    }
    engine::ui::RectTransform* destination = nullptr;
    CallLog log;
    engine::ConnectionSet connections;
};

TEST_F(RewardTest, NoIconsFinishOnTheNextFrame) {
    UI::GetPointBar* bar = MakeBar();
    ASSERT_TRUE(bar->iconPrefab) << "the shipped Prefabs/JumpIcon loads";
    // With a count of 0 neither callback may run inside Get itself. The finish callback comes one
    // frame later, and the step callback does not run, as no icon lands.
    bar->Get(
        0, {100, 100, 0}, [this] { log.push_back("step"); }, [this] { log.push_back("finish"); });
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, CallLog{"finish"});
}

TEST_F(RewardTest, IconsLandOneAfterAnotherAndGoBackToThePool) {
    UI::GetPointBar* bar = MakeBar();
    std::vector<double> landings;
    bar->Get(
        3, {100, 100, 0}, [&] { landings.push_back(engine::Time::unscaledTime()); },
        [this] { log.push_back("finish"); });
    // They fly on real time: pausing the game changes nothing.
    engine::Time::SetTimeScale(0.f);
    // No frame has run since Get, so this is also the moment of the launch.
    const double start = engine::Time::unscaledTime();
    // These pointers are kept for the second round, where the icons must turn out to be the same
    // objects.
    const auto flying = scene.FindObjectsOfType<UI::JumpIcon>();
    ASSERT_EQ(flying.size(), 3u);
    EXPECT_EQ(flying[0]->iconImage->color, engine::Color(1, 0.8f, 0.2f, 1));
    EXPECT_EQ(flying[0]->GetComponent<engine::ui::RectTransform>()->sizeDelta(), engine::Vec2(48, 48));
    // Covers the last landing at about 1.3 s and leaves time for the bar icon to spring back.
    Seconds(2.0);
    ASSERT_EQ(landings.size(), 3u);
    // The first icon lands after 1 s and the others follow 0.15 s apart: 1.0, 1.15, 1.3. The
    // tolerance of 0.04 allows for landing on a frame boundary but is well under the gap, so
    // landing together would fail.
    EXPECT_NEAR(landings[0] - start, 1.0, 0.04);
    EXPECT_NEAR(landings[1] - start, 1.15, 0.04);
    EXPECT_NEAR(landings[2] - start, 1.3, 0.04);
    EXPECT_EQ(log, CallLog{"finish"});
    EXPECT_EQ(PoolObjects::Ins()->CountInPool("JumpIcon"), 3u);
    // The bar icon springs back to its size.
    EXPECT_NEAR(destination->transform()->localScale().x, 1.f, 1e-4f);

    // A second round reuses the same three icons.
    bar->Get(3, {100, 100, 0});
    // All three icons have left the pool at once; the pointer comparison below then shows that no
    // new ones were made.
    EXPECT_EQ(PoolObjects::Ins()->CountInPool("JumpIcon"), 0u);
    const auto again = scene.FindObjectsOfType<UI::JumpIcon>();
    ASSERT_EQ(again.size(), 3u);
    for (UI::JumpIcon* icon : again) EXPECT_NE(std::find(flying.begin(), flying.end(), icon), flying.end());
}

TEST_F(RewardTest, RatingOpensOnTheFirstAndFifthPromptUnlessRatedBefore) {
    std::vector<int> openedAt;
    for (int call = 1; call <= 7; ++call) {
        RateGUI::RateApp();
        // Call 1 opens the popup, and the instance stays available after closing, so this is not
        // null on the calls that open nothing.
        RateGUI* popup = GUIController::Ins()->GetGUI<RateGUI>();
        ASSERT_NE(popup, nullptr);
        // The popup exists whether or not it is showing, so the count of open popups is what tells
        // an opening apart.
        if (GUI::BasePopupGUI::OpeningCount > 0) {
            openedAt.push_back(call);
            popup->Close();
            // The close has to be over before the next call, or a count still above 0 would be
            // recorded as another opening.
            Seconds(0.5);
        }
    }
    EXPECT_EQ(openedAt, (std::vector<int>{1, 5}));
    EXPECT_EQ(PlayerDatas::RateCount(), 7);

    // Sent to the store once: no more prompts, even at a count of 5.
    PlayerDatas::SetRateCount(4);
    // With the count at 4, the next call is prompt number 5, which opened the popup above. The
    // rated flag is the one thing that holds it back here.
    PlayerDatas::SetIsRatedApp(true);
    RateGUI::RateApp();
    EXPECT_EQ(GUI::BasePopupGUI::OpeningCount, 0);
}

TEST_F(RewardTest, FourStarsRateAtOnceThenOpenTheStoreAndClose) {
    connections.Add(
        RateGUI::OnRate.Subscribe([this](int stars) { log.push_back(engine::Format("rate {}", stars)); }));
    RateGUI* popup = GUIController::Ins()->Open<RateGUI>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->stars.size(), 5u);
    // Star numbers start at 1 and indices at 0, so stars[3] below is the four-star button.
    EXPECT_EQ(popup->stars[4]->star, 5);
    Seconds(0.5);
    popup->stars[3]->getButton->Press();
    popup->stars[4]->getButton->Press();  // ignored: already rated
    EXPECT_EQ(log, CallLog{"rate 4"});
    EXPECT_EQ(popup->stars[3]->starImage->sprite, popup->activeSprite);
    EXPECT_EQ(popup->stars[4]->starImage->sprite, popup->deactiveSprite);
    // The two waits bracket the delay between rating and store page: nothing has opened after 0.45
    // s, and the page is open after 0.55 s.
    Seconds(0.45);
    EXPECT_TRUE(engine::Application::openedUrls().empty());
    Seconds(0.1);
    ASSERT_EQ(engine::Application::openedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::openedUrls()[0],
              "https://play.google.com/store/apps/details?id=com.orvik.obby.parkour");
    // A rating that leads to the store also sets the flag that stops later prompts.
    EXPECT_TRUE(PlayerDatas::IsRatedApp());
    Seconds(0.5);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(RewardTest, ThreeStarsCloseWithoutTheStoreAndTheCloseButtonRatesZero) {
    connections.Add(
        RateGUI::OnRate.Subscribe([this](int stars) { log.push_back(engine::Format("rate {}", stars)); }));
    RateGUI* popup = GUIController::Ins()->Open<RateGUI>();
    ASSERT_NE(popup, nullptr);
    Seconds(0.5);
    popup->stars[2]->getButton->Press();
    // Well past the half second after which four stars open the store, so an empty list means that
    // three stars do not open it at all.
    Seconds(1.0);
    EXPECT_TRUE(engine::Application::openedUrls().empty());
    // The flag stays unset after a low rating, so RateApp may still prompt later.
    EXPECT_FALSE(PlayerDatas::IsRatedApp());
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    // Opened again it takes a rating again; the close button rates 0.
    popup->Open();
    Seconds(0.5);
    // The same popup object is used again, so opening it has to clear the flag left by the
    // three-star answer.
    EXPECT_FALSE(popup->rated);
    popup->closeButton->Press();
    EXPECT_EQ(log, (CallLog{"rate 3", "rate 0"}));
}

TEST_F(RewardTest, TheRatingPopupTakesOneAnswerPerOpening) {
    connections.Add(
        RateGUI::OnRate.Subscribe([this](int stars) { log.push_back(engine::Format("rate {}", stars)); }));
    RateGUI* popup = GUIController::Ins()->Open<RateGUI>();
    ASSERT_NE(popup, nullptr);
    Seconds(0.5);
    // Five stars, then the close button during the delay before the store page.
    popup->stars[4]->getButton->Press();
    popup->closeButton->Press();
    EXPECT_EQ(log, CallLog{"rate 5"}) << "the close after a star is ignored";
    // Long enough for the store delay and the closing that follows it.
    Seconds(1.5);
    EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
    // The count is checked and not just visibility, because closing twice could leave it off by
    // one.
    EXPECT_EQ(GUI::BasePopupGUI::OpeningCount, 0) << "closed once";

    // The close button first: a star or a second close afterwards is ignored.
    popup->Open();
    Seconds(0.5);
    popup->closeButton->Press();
    popup->closeButton->Press();
    popup->stars[4]->getButton->Press();
    Seconds(1.5);
    EXPECT_EQ(log, (CallLog{"rate 5", "rate 0"}));
    // Still the one page from the first half: a star pressed after the close button neither rates
    // nor opens the store.
    EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
    EXPECT_EQ(GUI::BasePopupGUI::OpeningCount, 0);
}

// One display case: the format, the length given to CountDown, and the text expected as soon as
// that call returns.
struct TimerCase {
    TimerType type;
    int seconds;
    const char* first;
};

TEST_F(RewardTest, TimerShowsItsFormatsAndCountsOnRealTime) {
    engine::GameObject* go = engine::GameObject::Create("Timer");
    go->AddComponent<engine::ui::RectTransform>();
    auto* text = go->AddComponent<engine::ui::Text>();
    auto* timer = go->AddComponent<Timer>();
    // 725 s is 12 * 60 + 5, shown with or without an hours part. 3605 s is 60 * 60 + 5, and the
    // minute format lets minutes run past 59 instead of wrapping, giving 60:05.
    for (const TimerCase& c :
         {TimerCase{TimerType::hour, 725, "00:12:05"}, TimerCase{TimerType::minute, 725, "12:05"},
          TimerCase{TimerType::minute, 3605, "60:05"}, TimerCase{TimerType::second, 42, "42"}}) {
        timer->SetType(c.type);
        // Each call replaces the countdown before it, so one timer serves all the cases. The text
        // is set within the call, before a frame runs.
        timer->CountDown(c.seconds);
        EXPECT_EQ(text->text, c.first);
    }
    // The last one (42 s): one second later 41, while the game is paused.
    engine::Time::SetTimeScale(0.f);
    // Slightly over a second, so that frame rounding cannot leave the tick just out of reach.
    Seconds(1.02);
    EXPECT_EQ(text->text, "41");
}

TEST_F(RewardTest, TimerFinishesReplacesPausesAndStops) {
    engine::GameObject* go = engine::GameObject::Create("Timer");
    go->AddComponent<engine::ui::RectTransform>();
    auto* text = go->AddComponent<engine::ui::Text>();
    auto* timer = go->AddComponent<Timer>();
    timer->SetType(TimerType::second);

    timer->CountDown(5, [this] { log.push_back("first"); });
    Seconds(1.02);
    // Replacing a countdown drops its callback: "first" is missing from the log to the end of the
    // test.
    timer->CountDown(2, [this] { log.push_back("second"); });
    EXPECT_EQ(text->text, "2");
    // It keeps running while its own object is inactive.
    go->SetActive(false);
    Seconds(1.02);
    EXPECT_EQ(text->text, "1");
    // 2.04 s after the start of a 2 s countdown its callback has run, while the text stays at the
    // last number shown.
    Seconds(1.02);
    EXPECT_EQ(log, CallLog{"second"});
    EXPECT_EQ(text->text, "1");  // 0 is never shown

    go->SetActive(true);
    timer->CountDown(3, [this] { log.push_back("third"); });
    // Passing false only pauses: the countdown can be continued below.
    timer->StopCountDown(false);
    Seconds(3.0);
    EXPECT_EQ(text->text, "3");
    // The field already holds the next number to show, one below the 3 in the text.
    EXPECT_EQ(timer->currentSecond, 2);
    timer->ContinueCountDown();
    // Raises the waiting 2 to 3, so the text reads 3 after the countdown resumes.
    timer->AddSecond(1);
    Seconds(0.05);
    EXPECT_EQ(text->text, "3");
    // Passing true ends the countdown without its callback: 5 s is more than it had left, yet
    // "third" is not logged.
    timer->StopCountDown(true);
    Seconds(5.0);
    EXPECT_EQ(log, CallLog{"second"});
}

}  // namespace
}  // namespace OrvikExtension::test
