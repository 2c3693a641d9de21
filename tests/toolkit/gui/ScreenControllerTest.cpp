// The screen controller and the base screens: creation once, missing templates, open and close
// order with callbacks, popup and pause counts, hiding everything, the class list, transitions.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/toolkit/gui/GuiTestSupport.h"
#include "toolkit/Common/OrvikEManager.h"
#include "toolkit/GUI/BaseGUIExtension.h"
#include "toolkit/GUI/GUIController.h"
#include "toolkit/GUI/GraphicFade.h"
#include "toolkit/GUI/TransitionGUI.h"

namespace OrvikExtension::test {
namespace {

using GUI::GUIController;

class ScreenControllerTest : public GuiTest {};

// GetGUI builds a screen from its template on first demand and returns the same one afterwards,
// still closed; Open is what activates it.
TEST_F(ScreenControllerTest, AskingTwiceCreatesTheScreenOnce) {
    WriteScreen("TestPopupGUI");
    GUIController* controller = GUIController::Ins();
    // The instantiation message checked below needs this switch; the next test covers the silence
    // without it.
    controller->showLog = true;
    TestPopupGUI* first = controller->GetGUI<TestPopupGUI>();
    TestPopupGUI* second = controller->GetGUI<TestPopupGUI>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->gameObject()->name(), "TestPopupGUI");
    EXPECT_EQ(first->transform()->parent(), controller->transform());
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "hidden until opened";
    EXPECT_NE(first->anim.Get(), nullptr) << "set up at creation";
    // Creating a screen calls none of its open or close methods.
    EXPECT_TRUE(ScreenLog().empty());
    controller->Open<TestPopupGUI>();
    EXPECT_TRUE(first->gameObject()->activeSelf());
    // Two GetGUI calls and one Open still add up to one instantiation.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "[GuiController] Instantiated GUI: TestPopupGUI"), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ScreenControllerTest, QuietUnlessAskedAndMissingTemplatesAreAlwaysReported) {
    WriteScreen("TestPopupGUI");
    GUIController* controller = GUIController::Ins();
    ASSERT_NE(controller->GetGUI<TestPopupGUI>(), nullptr);
    // Looks for the controller's prefix only, since other code may log lines of its own.
    EXPECT_TRUE(std::none_of(infos.begin(), infos.end(), [](const std::string& l) {
        return l.find("[GuiController]") != std::string::npos;
    }));
    // No template was written for this type, so there is nothing to open or close and both calls
    // return null.
    EXPECT_EQ(controller->Open<TestPauseGUI>(), nullptr);
    EXPECT_EQ(controller->Close<TestPauseGUI>(), nullptr);
    // A failed lookup is not remembered as reported: Open and Close each try again and log one
    // error.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(
        errors[0],
        "[GuiController] Cant find TestPauseGUI. Please check path and prefab name to instantiate this GUI.");
    EXPECT_TRUE(ScreenLog().empty());
}

TEST_F(ScreenControllerTest, OpenAndCloseRunInOrderWithTheCloseCallbackFirst) {
    WriteScreen("TestPopupGUI", 0.5f);
    GUIController* controller = GUIController::Ins();
    TestPopupGUI* popup = controller->Open<TestPopupGUI>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // The popup counts as open from the Open call on, before its animation has run.
    EXPECT_EQ(GUI::BasePopupGUI::OpeningCount, 1);
    // The fade lasts 0.5 s: after 0.3 s it is still running, after 0.6 s it is over, and only then
    // does OnOpened follow.
    Seconds(0.3);
    EXPECT_EQ(ScreenLog(), CallLog{"TestPopupGUI open"});
    Seconds(0.3);
    EXPECT_EQ(ScreenLog(), (CallLog{"TestPopupGUI open", "TestPopupGUI opened"}));

    popup->OnClose([] { ScreenLog().push_back("callback"); });
    controller->Close<TestPopupGUI>();
    // No frame has passed since Close, so the callback ran inside that call, while the popup
    // itself stays active until the hide animation ends.
    EXPECT_EQ(ScreenLog().back(), "callback");
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    Seconds(0.6);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(GUI::BasePopupGUI::OpeningCount, 0);

    // The callback ran once: a second close plays the hide animation again without it.
    controller->Close("TestPopupGUI");
    Seconds(0.6);
    EXPECT_EQ(ScreenLog(),
              (CallLog{"TestPopupGUI open", "TestPopupGUI opened", "TestPopupGUI close", "callback",
                       "TestPopupGUI closed", "TestPopupGUI close", "TestPopupGUI closed"}));
    EXPECT_EQ(GUI::BasePopupGUI::OpeningCount, 0) << "a close of a closed popup counts nothing";
}

TEST_F(ScreenControllerTest, ThePopupCountFollowsThePopupsReallyOpen) {
    WriteScreen("TestPopupGUI", 0.1f);
    WriteScreen("TestPauseGUI", 0.1f);
    GUIController* controller = GUIController::Ins();
    // One action and the count expected after it. The steps share one controller, so each starts
    // from what the previous one left and their order matters.
    struct Step {
        const char* what;
        void (*act)(GUIController*);
        int count;
    };
    // The pause screen counts as a popup as well: opening it beside the first one gives 2.
    const Step steps[] = {
        {"close of a popup never opened", [](GUIController* c) { c->Close<TestPopupGUI>(); }, 0},
        {"open", [](GUIController* c) { c->Open<TestPopupGUI>(); }, 1},
        {"open it again", [](GUIController* c) { c->Open<TestPopupGUI>(); }, 1},
        {"open another", [](GUIController* c) { c->Open<TestPauseGUI>(); }, 2},
        {"close the first twice",
         [](GUIController* c) {
             c->Close<TestPopupGUI>();
             c->Close<TestPopupGUI>();
         },
         1},
        {"close the other", [](GUIController* c) { c->Close<TestPauseGUI>(); }, 0},
        {"and once more", [](GUIController* c) { c->Close<TestPauseGUI>(); }, 0},
    };
    for (const Step& step : steps) {
        step.act(controller);
        // 0.3 s outlasts the 0.1 s fades, so each step starts with settled screens. Within the
        // double close no frame passes, so the second call meets a popup that is still hiding.
        Seconds(0.3);
        EXPECT_EQ(GUI::BasePopupGUI::OpeningCount, step.count) << step.what;
        EXPECT_EQ(GUI::BasePopupGUI::HasOpeningPopup(), step.count > 0) << step.what;
    }
}

TEST_F(ScreenControllerTest, TheCloseCallbackRunsBeforeTheHideAnimationAndALaterOneReplacesIt) {
    WriteScreen("TestPopupGUI", 0.5f);
    GUIController* controller = GUIController::Ins();
    TestPopupGUI* popup = controller->Open<TestPopupGUI>();
    ASSERT_NE(popup, nullptr);
    // Waits out the 0.5 s show animation, so the panel is at full alpha when Close is called.
    Seconds(0.6);
    auto* fade = popup->transform()->Find("Panel")->gameObject()->GetComponent<Animation::GraphicFade>();
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(fade->group.Get(), nullptr);
    int first = 0;
    // Start values that the callback must overwrite: if it never ran, -1 and false would fail the
    // checks below.
    float alphaSeen = -1.f;
    bool activeSeen = false;
    popup->OnClose([&] { ++first; });
    // The popup holds one close callback at a time, so this one pushes out the counter above.
    popup->OnClose([&] {
        alphaSeen = fade->group->alpha;
        activeSeen = popup->gameObject()->activeSelf();
    });
    controller->Close<TestPopupGUI>();
    EXPECT_EQ(first, 0) << "replaced before it could run";
    EXPECT_FLOAT_EQ(alphaSeen, 1.f) << "the panel had not started to fade";
    EXPECT_TRUE(activeSeen);
    // Half of the 0.5 s fade, so the alpha must have dropped by now.
    Seconds(0.25);
    EXPECT_LT(fade->group->alpha, 1.f) << "the hide animation runs after the callback";
}

TEST_F(ScreenControllerTest, TheManagersOwnPauseOutlastsAPausePopup) {
    WriteScreen("TestPauseGUI", 0.1f);
    GUIController* controller = GUIController::Ins();
    // The manager's pause is taken first and the popup adds its own. Closing the popup gives back
    // just that one, so the time scale stays at 0.
    OrvikEManager::Ins()->Pause();
    controller->Open<TestPauseGUI>();
    Seconds(0.2);
    controller->Close<TestPauseGUI>();
    Seconds(0.2);
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the manager's own pause still holds";
    // With the last pause released the time scale returns to 1.
    OrvikEManager::Ins()->UnPause();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(ScreenControllerTest, CloseButtonsCloseThePopup) {
    WriteScreen("TestPopupGUI", 0.1f);
    TestPopupGUI* popup = GUIController::Ins()->Open<TestPopupGUI>();
    ASSERT_NE(popup, nullptr);
    Seconds(0.2);
    // Brings the layout up to date before the button's rectangle is read, so the tap lands on the
    // button.
    engine::ui::Canvas::ForceUpdateCanvases();
    const engine::Vec2 button = popup->transform()
                                    ->Find("Close")
                                    ->gameObject()
                                    ->GetComponent<engine::ui::RectTransform>()
                                    ->GetWorldRect()
                                    .center();
    // The tap goes through the input backend and not through a direct Close call. The template's
    // closeButtons entry "#close" ties the popup to the button whose id is "close".
    Tap(button);
    Seconds(0.2);
    EXPECT_EQ(ScreenLog(), (CallLog{"TestPopupGUI open", "TestPopupGUI opened", "TestPopupGUI close",
                                    "TestPopupGUI closed"}));
}

TEST_F(ScreenControllerTest, TwoPausePopupsHoldTheGameUntilBothClose) {
    WriteScreen("TestPauseGUI", 0.1f);
    WriteScreen("OtherPauseGUI", 0.1f);
    GUIController* controller = GUIController::Ins();
    controller->Open<TestPauseGUI>();
    controller->Open<TestPauseGUI>();  // one pause per popup, however often it opens
    controller->Open<OtherPauseGUI>();
    // Three opens but two popups, so two pauses are held.
    EXPECT_EQ(OrvikEManager::Ins()->numPaused, 2);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    // Their animations run on real time while the game is stopped.
    Seconds(0.2);
    controller->Close<TestPauseGUI>();
    // The repeated close must not release the pause that the other popup still holds.
    controller->Close<TestPauseGUI>();
    Seconds(0.2);
    EXPECT_EQ(OrvikEManager::Ins()->numPaused, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    controller->Close<OtherPauseGUI>();
    // No frame has passed since Close: the pause ends with the call itself, while the hide
    // animation still has to run.
    EXPECT_EQ(OrvikEManager::Ins()->numPaused, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    Seconds(0.2);
    EXPECT_FALSE(controller->GetGUI<OtherPauseGUI>()->gameObject()->activeSelf());
}

TEST_F(ScreenControllerTest, HideAllClosesInCreationOrder) {
    WriteScreen("OtherPauseGUI", 0.1f);
    WriteScreen("TestPopupGUI", 0.1f);
    GUIController* controller = GUIController::Ins();
    // These two calls fix the creation order. Neither screen is opened, which shows that
    // HideAllGUI also calls Close on screens that were never open.
    controller->GetGUI<OtherPauseGUI>();
    controller->GetGUI<TestPopupGUI>();
    controller->HideAllGUI();
    // No frames run here, so the "closed" lines that follow a hide animation are not in the log
    // yet.
    EXPECT_EQ(ScreenLog(), (CallLog{"OtherPauseGUI close", "TestPopupGUI close"}));
}

TEST_F(ScreenControllerTest, AllImplementsListsTheScreenClasses) {
    const std::vector<std::string> names = GUI::BaseGUIExtension::AllImplements();
    // BasePauseGUI is a screen class in its own right and is listed beside the test screens, while
    // the two bases below are left out.
    for (const char* want : {"TestPopupGUI", "TestPauseGUI", "OtherPauseGUI", "BasePauseGUI"})
        EXPECT_NE(std::find(names.begin(), names.end(), want), names.end()) << want;
    for (const char* abstractBase : {"BaseGUI", "BasePopupGUI"})
        EXPECT_EQ(std::find(names.begin(), names.end(), abstractBase), names.end()) << abstractBase;
}

TEST_F(ScreenControllerTest, TransitionRunsItsStepsOnRealTime) {
    engine::GameObject* root = engine::GameObject::Create("Transition");
    // Kept inactive until the curtain and the times are set, so activation finds them in place.
    root->SetActive(false);
    auto* transition = root->AddComponent<GUI::TransitionGUI>();
    engine::GameObject* curtainObject = engine::GameObject::Create("Curtain", root->transform());
    curtainObject->AddComponent<engine::ui::RectTransform>();
    auto* curtain = curtainObject->AddComponent<engine::ui::Image>();
    transition->curtain.Reset(curtain);
    transition->timeOpen = 0.5f;
    transition->timeWait = 0.25f;
    transition->timeClose = 0.5f;
    root->SetActive(true);
    Frames(1);
    EXPECT_FALSE(curtainObject->activeSelf());

    // Game time stands still from here on, so the steps can only move forward on real time.
    engine::Time::SetTimeScale(0.f);
    CallLog log;
    // The curtain is closed at 0.5 s, starts to open at 0.75 s after the wait, and is gone at 1.25
    // s; each of these moments fires one callback.
    transition->ShowTransition([&] { log.push_back("end close"); }, [&] { log.push_back("start open"); },
                               [&] { log.push_back("finish"); });
    EXPECT_TRUE(transition->IsShowing());
    // The curtain catches taps while it closes and waits, and lets them through again once it
    // starts to open.
    EXPECT_TRUE(curtain->raycastTarget);
    Seconds(0.25);
    // Half of the closing time gives half the alpha. One frame changes it by about 0.033, so the
    // tolerance allows for less than two frames.
    EXPECT_NEAR(curtain->color.a, 0.5f, 0.06f);
    Seconds(0.3);
    EXPECT_EQ(log, CallLog{"end close"});
    EXPECT_FLOAT_EQ(curtain->color.a, 1.f);
    // 0.8 s in total, just past the start of the opening at 0.75 s.
    Seconds(0.25);
    EXPECT_EQ(log, (CallLog{"end close", "start open"}));
    EXPECT_FALSE(curtain->raycastTarget);
    // 1.35 s in total, past the end at 1.25 s; the curtain object is switched off again.
    Seconds(0.55);
    EXPECT_EQ(log, (CallLog{"end close", "start open", "finish"}));
    EXPECT_FALSE(curtainObject->activeSelf());
    EXPECT_FALSE(transition->IsShowing());
}

}  // namespace
}  // namespace OrvikExtension::test
