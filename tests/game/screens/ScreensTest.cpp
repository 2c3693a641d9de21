// The game's screens on their shipped templates: each opens and closes with its animations in
// its place of the screen order, the HUD's own behaviour, the popups' pauses, and the texts the
// displays format.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterGraphicW.h"
#include "game/character/ControlPositionJoyStick.h"
#include "game/character/UITouchPanelC2.h"
#include "game/collection/SkinDataW.h"
#include "game/screens/ClearStageGUI.h"
#include "game/screens/CountDownGroupC2.h"
#include "game/screens/GiftGUIParkour.h"
#include "game/screens/LoadWorldGUI.h"
#include "game/screens/MovingTutorial.h"
#include "game/screens/PlayGUIParkour.h"
#include "game/screens/PlayerHeightDisplayC2.h"
#include "game/screens/RestartGameGUIParkour.h"
#include "game/screens/ScreenOrder.h"
#include "game/screens/SelectRoleGUIW.h"
#include "game/screens/SettingGUIC2.h"
#include "game/screens/StageProgressUI.h"
#include "game/screens/TimeDisplayC2.h"
#include "services/ads/AdManager.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using OrvikExtension::GUI::BaseGUI;
using OrvikExtension::GUI::BasePopupGUI;

// Each name serves as the argument to Open and Close, as the key in instantiatedGUIs and as the
// key in the screen order table, so it must match all three.
const char* const kGameScreens[] = {
    "PlayGUIParkour", "CurrencyGUI",           "LoadWorldGUI",   "ClearStageGUI",
    "RipGUI",         "RestartGameGUIParkour", "GiftGUIParkour", "SelectRoleGUIW",
    "SettingGUIC2",   "NewLandGUIParkour",     "WaitAdsGUIC2",
};

TEST_F(ScreensTest, EveryScreenOpensAndClosesWithItsAnimationsInItsPlaceOfTheOrder) {
    GUIController* controller = GUIController::Ins();
    for (const char* name : kGameScreens) {
        SCOPED_TRACE(name);
        controller->Open(name);
        // operator[] adds a null entry when the screen was not created, and the assertion below
        // then stops the test before the pointer is used.
        BaseGUI* gui = controller->instantiatedGUIs[name].Get();
        ASSERT_NE(gui, nullptr);
        ASSERT_NE(gui->anim.Get(), nullptr);
        EXPECT_FALSE(gui->anim->anims.empty()) << "opens without an animation";
        // A screen missing from the table is compared as -1, so it shows up as a failed check
        // instead of an exception.
        EXPECT_EQ(gui->MainCanvas()->sortingOrder, ScreenOrder::Of(name).value_or(-1));
        EXPECT_TRUE(gui->gameObject()->activeSelf());
        // Long enough for the opening animation to end, so that the close below starts from a
        // fully open screen.
        Seconds(0.6);
        controller->Close(name);
        // Close only starts the hide animation. The object has to stay active while it plays and
        // is switched off at its end, which the check after the next wait confirms.
        EXPECT_TRUE(gui->gameObject()->activeSelf()) << "closes before its hide animation";
        Seconds(0.6);
        EXPECT_FALSE(gui->gameObject()->activeSelf());
    }
    // The list mixes popups that pause with screens that do not. After all of them have opened and
    // closed, each pause taken must have been given back, or the game would stay stopped.
    EXPECT_EQ(BasePopupGUI::OpeningCount, 0);
    EXPECT_EQ(Paused(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ScreensTest, TheOrderTableStacksHudUnderPopupsUnderLoadingUnderAdsAndCoversEveryTemplate) {
    // Sorts a screen into HUD (0), popups (1), loading (2) or ads (3). Each limit belongs to the
    // band it opens: an order equal to kPopups is already a popup. A name missing from the table
    // makes value() throw, which fails the test.
    const auto band = [](std::string_view screen) {
        const int order = ScreenOrder::Of(screen).value();
        return order < ScreenOrder::kPopups    ? 0
               : order < ScreenOrder::kLoading ? 1
               : order < ScreenOrder::kAds     ? 2
                                               : 3;
    };
    EXPECT_EQ(band("PlayGUIParkour"), 0);
    EXPECT_EQ(band("CurrencyGUI"), 0);
    for (const char* popup :
         {"ClearStageGUI", "RipGUI", "GiftGUIParkour", "SettingGUIC2", "RateGUI", "WaitAdsGUIC2"})
        EXPECT_EQ(band(popup), 1) << popup;
    EXPECT_EQ(band("LoadWorldGUI"), 2);
    EXPECT_EQ(band("LoadingGUI"), 2);
    // This compares optionals, and an empty one would count as less than any value. The band calls
    // above have already shown that both names are in the table.
    EXPECT_LT(ScreenOrder::Of("ClearStageGUI"), ScreenOrder::Of("RateGUI"));

    // Every shipped template has its place, and a template that carries its own order (screens
    // outside the game that do not apply the table) carries the table's.
    const std::filesystem::path dir = std::filesystem::path(OBBY_SOURCE_DIR) / "content/GUI";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // An assertion rather than an expectation, because the order is dereferenced further down.
        ASSERT_TRUE(ScreenOrder::Of(name).has_value()) << "missing from the screen order table";
        // The tree is const, so operator[] does not add missing keys: each template must have a
        // "components" array, and each component a "type". Malformed JSON throws and fails the
        // test.
        const nlohmann::json tree = nlohmann::json::parse(std::ifstream(entry.path()));
        for (const nlohmann::json& component : tree["components"]) {
            // A template whose canvas gives no order of its own is left out of the comparison.
            if (component["type"] == "Canvas" && component.contains("sortingOrder")) {
                EXPECT_EQ(component["sortingOrder"].get<int>(), *ScreenOrder::Of(name));
            }
        }
    }
}

TEST_F(ScreensTest, RoleCardsShowTheAvatarOfTheSkinEachRolePutsOn) {
    GUIController::Ins()->Open("SelectRoleGUIW");
    // The cast gives null both for a screen that was not created and for one of another type; the
    // assertion catches either.
    auto* gui = dynamic_cast<SelectRoleGUIW*>(GUIController::Ins()->instantiatedGUIs["SelectRoleGUIW"].Get());
    ASSERT_NE(gui, nullptr);
    struct RoleCard {
        const char* role;
        engine::ui::Button* button;
        std::shared_ptr<SkinDataW> skin;
    };
    for (const RoleCard& card : {RoleCard{"male", gui->maleBTN.Get(), gui->skinMale},
                                 RoleCard{"female", gui->femaleBTN.Get(), gui->skinFemale}}) {
        SCOPED_TRACE(card.role);
        // Checks button, skin and avatar in that order, so that a missing link ends the test here
        // and is not dereferenced below.
        ASSERT_TRUE(card.button && card.skin && card.skin->Avatar);
        const engine::ui::Image* avatar = nullptr;
        // A button can carry several images, such as its background, so the portrait is found by
        // its object's name. If more than one had that name, the last would be used.
        for (auto* image : card.button->gameObject()->GetComponentsInChildren<engine::ui::Image>())
            if (image->gameObject()->name() == "Avatar") avatar = image;
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->sprite, card.skin->Avatar) << "the skin's own picture, not a generic icon";
        EXPECT_EQ(avatar->color, engine::Color::White()) << "untinted";
    }
    // Without this, both cards could pass the loop while showing one and the same picture.
    EXPECT_NE(gui->skinMale->Avatar, gui->skinFemale->Avatar);
}

TEST_F(ScreensTest, AHudReopenedOnReviveStaysUnderAPopupStillOpen) {
    GUIController* controller = GUIController::Ins();
    controller->Open<PlayGUIParkour>();
    controller->Open("RipGUI");
    controller->Close<PlayGUIParkour>();
    Seconds(0.5);
    controller->Open<PlayGUIParkour>();  // reopened, so enabled again after the popup
    Seconds(0.5);
    // Later in the list means drawn on top. The popup stays open throughout, so the HUD was
    // enabled after it, and its place has to come from its order and not from the time of opening.
    const std::vector<engine::ui::Canvas*> order = engine::ui::Canvas::RootCanvasesInDrawOrder();
    // Gives the position of the root canvas whose object has this name, or order.size() when there
    // is none.
    const auto at = [&](const std::string& name) {
        return std::find_if(order.begin(), order.end(),
                            [&](engine::ui::Canvas* c) { return c->gameObject()->name() == name; }) -
               order.begin();
    };
    EXPECT_LT(at("PlayGUIParkour"), at("RipGUI"));
}

TEST_F(ScreensTest, HudHidesTheCameraHintOnceAndTogglesItsAlphaAndControls) {
    PlayGUIParkour* hud = GUIController::Ins()->Open<PlayGUIParkour>();
    ASSERT_NE(hud, nullptr);
    Seconds(0.5);
    ASSERT_NE(hud->cameraTutorial.Get(), nullptr);
    ASSERT_NE(hud->flyGroup.Get(), nullptr);
    ASSERT_NE(hud->normalGroup.Get(), nullptr);
    // The normal and fly control groups exclude each other; the HUD starts with the normal one,
    // and ToggleFly must switch both at once.
    EXPECT_TRUE(hud->normalGroup->activeSelf());
    EXPECT_FALSE(hud->flyGroup->activeSelf());

    hud->ToggleFly(true);
    EXPECT_TRUE(hud->flyGroup->activeSelf());
    EXPECT_FALSE(hud->normalGroup->activeSelf());
    hud->ToggleFly(false);
    EXPECT_FALSE(hud->flyGroup->activeSelf());
    EXPECT_TRUE(hud->normalGroup->activeSelf());

    // The first rotation hides the hint and sets isUseRotateCameraTemp. The hint is then switched
    // on by hand to show that a second rotation no longer touches it.
    hud->OnUseRotate({3.f, 0.f});
    EXPECT_FALSE(hud->cameraTutorial->activeSelf());
    hud->cameraTutorial->SetActive(true);  // a later drag leaves it alone
    hud->OnUseRotate({3.f, 0.f});
    EXPECT_TRUE(hud->cameraTutorial->activeSelf());
    // Puts the hint back to hidden, so that the check after the reopening below can tell whether
    // the HUD brings it back.
    hud->cameraTutorial->SetActive(false);

    auto* group = hud->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    TapOn(hud->toggleAlphaButton.Get());
    EXPECT_FALSE(hud->isShowing);
    EXPECT_EQ(group->alpha, 0.f);
    // Hidden but still pressable: the second press brings it back.
    TapOn(hud->toggleAlphaButton.Get());
    EXPECT_TRUE(hud->isShowing);
    EXPECT_EQ(group->alpha, 1.f);

    // Death and revive keep what the HUD learned.
    hud->ToggleAlpha();
    // ToggleAlpha has just hidden the HUD. Closing and reopening uses the same instance, so its
    // alpha of 0 and the learned camera drag must both survive and not be reset by the opening.
    GUIController::Ins()->Close<PlayGUIParkour>();
    Seconds(0.5);
    GUIController::Ins()->Open<PlayGUIParkour>();
    Seconds(0.5);
    EXPECT_TRUE(hud->isUseRotateCameraTemp);
    EXPECT_FALSE(hud->cameraTutorial->activeSelf());
    EXPECT_FALSE(hud->isShowing);
    EXPECT_EQ(group->alpha, 0.f);
}

TEST_F(ScreensTest, TheCameraHintStaysOffTheMiddleAndGoesAtTheFirstLookAroundDrag) {
    PlayGUIParkour* hud = GUIController::Ins()->Open<PlayGUIParkour>();
    ASSERT_NE(hud, nullptr);
    Seconds(0.5);
    engine::GameObject* hint = hud->cameraTutorial.Get();
    ASSERT_NE(hint, nullptr);
    auto* hintRect = hint->GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(hintRect, nullptr);

    // From 16:9 to 20:9 the hint keeps off the middle, where the character runs, and off the
    // banner's strip at the bottom.
    for (const int height : {1280, 1600}) {
        SCOPED_TRACE(height);
        // Changing the size does not move the hint at once; the canvases are updated explicitly so
        // that the rectangle read below belongs to the new size.
        engine::Screen::SetSize(720, height);
        engine::ui::Canvas::ForceUpdateCanvases();
        const engine::ui::Rect r = hintRect->GetWorldRect();
        const float w = 720.f, h = static_cast<float>(height);
        // At 720x1280 the middle spans x from 252 to 468 and y from 384 to 896.
        const engine::ui::Rect middle =
            engine::ui::Rect::MinMax({0.35f * w, 0.3f * h}, {0.65f * w, 0.7f * h});
        // Two rectangles are apart as soon as one axis separates them, so one true condition is
        // enough. Touching edges count as apart.
        EXPECT_TRUE(r.xMin() >= middle.xMax() || r.xMax() <= middle.xMin() || r.yMin() >= middle.yMax() ||
                    r.yMax() <= middle.yMin())
            << r.x << "," << r.y << " " << r.width << "x" << r.height;
        // The strip grows with the screen height: 120 at 1280 and 150 at 1600, measured from the
        // bottom.
        EXPECT_GE(r.yMin(), 120.f * h / 1280.f) << "above the banner";
        EXPECT_LE(r.xMax(), w);
    }
    // The touch position below is the middle of this size, so the screen must be back to it before
    // the tap.
    engine::Screen::SetSize(720, 1280);

    // A tap on the camera panel is not a look around; a drag is, and the hint goes for good.
    const engine::Vec2 middleOfScreen(360.f, 640.f);
    Tap(middleOfScreen);
    EXPECT_TRUE(hint->activeSelf());
    // The drag goes in five moves of 12 pixels, with a frame after each so that the panel sees it
    // as movement over time and not as one jump.
    input.BeginTouch(0, middleOfScreen);
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
        input.MoveTouch(0, middleOfScreen + engine::Vec2(12.f * static_cast<float>(i), 0.f));
        Frames(1);
    }
    // Released where the last move ended, 60 pixels from the start, so the release adds no
    // movement of its own.
    input.EndTouch(0, middleOfScreen + engine::Vec2(60.f, 0.f));
    Frames(1);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_TRUE(hud->isUseRotateCameraTemp);
}

TEST_F(ScreensTest, SettingsHoldOnePauseHoweverOftenOpenedAndRestartSwapsItForTheRestartPopups) {
    GUIController* controller = GUIController::Ins();
    SettingGUIC2* settings = controller->Open<SettingGUIC2>();
    ASSERT_NE(settings, nullptr);
    // Opening a screen that is already open must not take a second pause, because the single close
    // below gives back only one.
    controller->Open<SettingGUIC2>();
    EXPECT_EQ(Paused(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    Seconds(0.5);
    controller->Close<SettingGUIC2>();
    Seconds(0.5);
    EXPECT_EQ(Paused(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    // Restart: the settings' pause is released and the restart popup's is taken.
    controller->Open<SettingGUIC2>();
    Seconds(0.5);
    // The checks follow the tap without a wait: the pause must change hands at once, while the
    // settings are still playing their hide animation.
    TapOn(settings->restartGameButton.Get());
    auto* restart = controller->GetGUI<RestartGameGUIParkour>();
    ASSERT_NE(restart, nullptr);
    EXPECT_FALSE(settings->HoldsPause());
    EXPECT_TRUE(restart->isPaused);
    // The count stays at 1: at 2 the close below would leave the game stopped, and at 0 it would
    // run behind the restart popup.
    EXPECT_EQ(Paused(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    Seconds(0.5);
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    controller->Close<RestartGameGUIParkour>();
    // The pause ends with the call to Close, not with the end of the hide animation.
    EXPECT_EQ(Paused(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(ScreensTest, DisplaysFormatTheirNumbers) {
    // Shared by the three tables below; in the second and third the number is a height and a
    // fraction, not seconds.
    struct TimeCase {
        float seconds;
        const char* shown;
    };
    // Seconds are cut, not rounded: 75.9 is 1 minute 15, and 59.999 does not become a full minute.
    // Minutes do not roll over into hours, so 6000 seconds are 100:00, and a negative time shows
    // as zero.
    for (const TimeCase& c : {TimeCase{0.f, "00:00"}, TimeCase{75.9f, "01:15"}, TimeCase{59.999f, "00:59"},
                              TimeCase{6000.f, "100:00"}, TimeCase{-3.f, "00:00"}})
        EXPECT_EQ(TimeDisplayC2::Format(c.seconds), c.shown) << c.seconds;
    // Heights are cut towards zero: 12.7 gives 12 and -2.3 gives -2, not -3. A height of -0.5 must
    // show "0m" without a minus sign.
    for (const TimeCase& c : {TimeCase{12.7f, "12m"}, TimeCase{0.f, "0m"}, TimeCase{-0.5f, "0m"},
                              TimeCase{-2.3f, "-2m"}, TimeCase{999.99f, "999m"}})
        EXPECT_EQ(PlayerHeightDisplayC2::Format(c.seconds), c.shown) << c.seconds;
    // Percents round halves to the even neighbour.
    for (const TimeCase& c : {TimeCase{0.125f, "12%"}, TimeCase{0.375f, "38%"}, TimeCase{1.f / 3.f, "33%"},
                              TimeCase{2.f / 3.f, "67%"}, TimeCase{1.f, "100%"}, TimeCase{0.f, "0%"}})
        EXPECT_EQ(ClearStageGUI::FormatPercent(c.seconds), c.shown) << c.seconds;

    LoadWorldGUI* loading = GUIController::Ins()->Open<LoadWorldGUI>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->loadingPercent->text, "LOADING: 0%");
    // The text and the target change at once, whereas the bar moves towards the target over the
    // following frames. 0.125 is exact in binary, so the target can be compared without a
    // tolerance.
    loading->UpdateLoadPercent(0.125f);
    EXPECT_EQ(loading->loadingPercent->text, "LOADING: 12%");
    EXPECT_EQ(loading->targetFillAmout, 0.125f);
    // The bar closes on the target, also while the game is paused.
    engine::Time::SetTimeScale(0.f);
    // With the time scale at 0 the bar can only get there on unscaled time.
    Seconds(2.0);
    EXPECT_NEAR(loading->progressImage->fillAmount, 0.125f, 1e-3f);
    engine::Time::SetTimeScale(1.f);
}

TEST_F(ScreensTest, StageProgressShowsTheStageReachedOfAll) {
    PlayGUIParkour* hud = GUIController::Ins()->Open<PlayGUIParkour>();
    ASSERT_NE(hud, nullptr);
    auto* progress = hud->GetComponentInChildren<StageProgressUI>();
    ASSERT_NE(progress, nullptr);
    // The first argument is an index from 0, so the display adds one: index 0 of 40 is "Stage
    // 1/40" with the bar at 0.025, and index 39 fills it.
    progress->Show(0, 40);
    EXPECT_EQ(progress->percentText->text, "Stage 1/40");
    EXPECT_FLOAT_EQ(progress->progressFill->fillAmount, 1.f / 40.f);
    progress->Show(39, 40);
    EXPECT_EQ(progress->percentText->text, "Stage 40/40");
    EXPECT_FLOAT_EQ(progress->progressFill->fillAmount, 1.f);
    // Without stages nothing is added to the index and nothing is divided by zero: the text is
    // "0/0" and the bar is empty.
    progress->Show(0, 0);
    EXPECT_EQ(progress->percentText->text, "Stage 0/0");
    EXPECT_FLOAT_EQ(progress->progressFill->fillAmount, 0.f);
}

TEST_F(ScreensTest, ASecondCountDownRestartsFullFromItsOwnTime) {
    engine::GameObject* holder = scene.CreateGameObject("CountDown");
    auto* countDown = holder->AddComponent<CountDownGroupC2>();
    auto* fill = holder->AddComponent<engine::ui::Image>();
    engine::GameObject* label = scene.CreateGameObject("Label", holder->transform());
    // The component is built by hand here and not from a template, so its image and text must be
    // linked before the first CountDown.
    countDown->progressImage.Reset(fill);
    countDown->timeText.Reset(label->AddComponent<engine::ui::Text>());

    countDown->CountDown(10.f);
    EXPECT_EQ(countDown->timeText->text, "10");
    // 7.5 of 10 seconds are left: the text shows the whole seconds, 7, and the bar the exact
    // share, 0.75.
    Seconds(2.5);
    EXPECT_EQ(countDown->timeText->text, "7");
    EXPECT_NEAR(fill->fillAmount, 0.75f, 0.01f);
    // The first countdown still has 7.5 seconds to run. The new one must replace it and measure
    // its bar against 4, so that a second later the text is 3 and the bar 3/4.
    countDown->CountDown(4.f);
    EXPECT_EQ(fill->fillAmount, 1.f);
    EXPECT_EQ(countDown->timeText->text, "4");
    Seconds(1.0);
    EXPECT_EQ(countDown->timeText->text, "3");
    EXPECT_NEAR(fill->fillAmount, 0.75f, 0.01f);
    // Together with the second before, 4.5 seconds have passed out of 4, so the countdown must
    // stop at zero and not go negative.
    Seconds(3.5);
    EXPECT_EQ(countDown->timeText->text, "0");
    EXPECT_EQ(fill->fillAmount, 0.f);
    // It runs on game time.
    countDown->CountDown(2.f);
    // A second passes in real time with the game stopped, and the text must not move from 2.
    engine::Time::SetTimeScale(0.f);
    Seconds(1.0);
    EXPECT_EQ(countDown->timeText->text, "2");
    engine::Time::SetTimeScale(1.f);
}

TEST_F(ScreensTest, HudFollowsTheFlyToggleAndTheFirstCameraDragOfTheCharacter) {
    PlayGUIParkour* hud = GUIController::Ins()->Open<PlayGUIParkour>();
    ASSERT_NE(hud, nullptr);
    Frames(1);
    // The HUD is driven only through the static events here, as the character and touch panel
    // would do it, so this covers its subscriptions and not just the methods behind them.
    CharacterGraphicW::OnToggleFly.Invoke(true);
    EXPECT_TRUE(hud->flyGroup->activeSelf());
    EXPECT_FALSE(hud->normalGroup->activeSelf());
    CharacterGraphicW::OnToggleFly.Invoke(false);  // any vehicle removed
    EXPECT_TRUE(hud->normalGroup->activeSelf());
    EXPECT_FALSE(hud->flyGroup->activeSelf());
    UITouchPanelC2::OnChangeInput.Invoke({4.f, 1.f});
    EXPECT_TRUE(hud->isUseRotateCameraTemp);
    EXPECT_FALSE(hud->cameraTutorial->activeSelf());

    // The moving hand waits for a deflection beyond 0.01 on either axis.
    auto* hint = hud->GetComponentInChildren<MovingTutorial>();
    ASSERT_NE(hint, nullptr);
    // Exactly 0.01 on both axes is not enough, since the limit itself does not count. In the next
    // call one axis alone goes beyond it.
    ControlPositionJoyStick::OnChangeMoveInput.Invoke({0.01f, -0.01f});
    EXPECT_TRUE(hint->gameObject()->activeSelf());
    ControlPositionJoyStick::OnChangeMoveInput.Invoke({0.f, 0.02f});
    EXPECT_FALSE(hint->gameObject()->activeSelf());
}

TEST_F(ScreensTest, GiftRewardRunsOnceWhenTakenAndNeverWhenDeclinedOrTheAdIsNotWatched) {
    // Placements of every ad asked for, in order.
    engine::test::CallLog placements;
    // Declared after the log that its callback writes to, so it is destroyed before it.
    engine::ConnectionSet hooks;
    hooks += API::Ads::AdManager::OnCallShowAds.Subscribe(
        [&](const std::string& type, const std::string& placement, bool) {
            placements.push_back(type + " " + placement);
        });
    GiftGUIParkour* gift = GUIController::Ins()->Open<GiftGUIParkour>();
    ASSERT_NE(gift, nullptr);
    int rewards = 0;
    // The flag before the callback decides whether the buy button shows: hidden here with false,
    // shown in the second round with true.
    gift->SetUp("get_booster_shield", "Shield", "Walk through one trap", 0, nullptr, false,
                [&] { ++rewards; });
    EXPECT_EQ(gift->descText->text, "Walk through one trap");
    EXPECT_FALSE(gift->buyButton->activeSelf());
    Seconds(0.6);

    // No ad network in this scene: the rewarded ad is not watched, nothing is granted, the
    // popup stays.
    TapOn(gift->getButton.Get());
    Seconds(0.1);
    // The tap alone grants nothing; the callback has to wait for a watched ad.
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(gift->isPaused);

    // Declining goes through an interstitial and closes without the reward.
    TapOn(gift->closeButton.Get());
    Seconds(0.6);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(gift->gameObject()->activeSelf());

    // Watched (development mode grants at once): the reward runs once, the popup closes.
    auto* ads = scene.CreateGameObject("Ads")->AddComponent<API::Ads::AdManager>();
    ads->IsCheating = true;
    Frames(1);
    // The popup is the same instance as before, so SetUp has to replace the texts, the flag and
    // the callback of the declined offer.
    GUIController::Ins()->Open<GiftGUIParkour>();
    gift->SetUp("get_skin_ninja", "Ninja", "", 0, nullptr, true, [&] { ++rewards; });
    EXPECT_TRUE(gift->buyButton->activeSelf());
    Seconds(0.6);
    TapOn(gift->getButton.Get());
    // Called right after the tap, before the popup has finished closing. The reward was used up by
    // the first grant, so the count must stay at 1.
    gift->TakeReward();  // a late second grant finds nothing to run
    Seconds(0.6);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(gift->gameObject()->activeSelf());
    // The log covers the entire test: the earlier taps on get and close left no entry, because no
    // AdManager was in the scene then.
    EXPECT_EQ(placements, (engine::test::CallLog{"rewarded get_skin_ninja"}));
    EXPECT_EQ(Paused(), 0);
}

}  // namespace
}  // namespace screens_test
