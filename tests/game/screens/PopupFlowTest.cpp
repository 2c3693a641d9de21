// The stage-loop popups on the game's managers and small data lists: the stage clear's skin
// progress, rating prompts and coins; the death popup's outcomes when ads are not watched and
// its replay without an interstitial early on; the stage-jump input.

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/SkinDataW.h"
#include "game/screens/CheatingGroup.h"
#include "game/screens/ClearStageGUI.h"
#include "game/screens/NewLandGUIParkour.h"
#include "game/screens/RipGUI.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/StageManagerW.h"
#include "services/ads/AdManager.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

/// The shipped content seen through links, plus the data lists of each test.
class PopupFlowTest : public DataListsTest {
protected:
    // The order matters: the lists are written and the ad log is subscribed before StartData, so
    // the data starts with these lists in place and no ad call can come before the log.
    void SetUp() override {
        DataListsTest::SetUp();
        // The starter is unlocked and owned from the outset, so the first skin left to progress
        // towards is the ninja, which takes three clears. The pirate takes eight, which gives
        // eighths that fall on half percents.
        WriteList("Skins", R"({"type": "ListShopDataW", "ID": "Skins", "Datas": [
            {"type": "SkinDataW", "ID": "starter", "DefaultUnlocked": true, "DefaultOwned": true},
            {"type": "SkinDataW", "ID": "ninja", "TotalUnlockProgress": 3},
            {"type": "SkinDataW", "ID": "pirate", "TotalUnlockProgress": 8}]})");
        // Three stages with only the first unlocked. The jump test relies on the last index being
        // 2, and the death popup test on the stage ID s1 in its ad placement.
        WriteList("Worlds", R"({"type": "ListWorldDataW", "ID": "Worlds", "Datas": [
            {"type": "WorldDataW", "ID": "w1", "Datas": [
              {"type": "StageData", "ID": "s1", "DefaultUnlocked": true}, {"type": "StageData", "ID": "s2"},
              {"type": "StageData", "ID": "s3"}]}]})");
        WriteList("Hats", R"({"type": "ListShopDataW", "ID": "Hats", "Datas": []})");
        WriteList("Boosters", R"({"type": "ListBoosterW", "ID": "Boosters", "Datas": []})");
        // Each request is kept as "type placement", for example "rewarded revive_s1"; the third
        // argument is ignored.
        hooks += API::Ads::AdManager::OnCallShowAds.Subscribe(
            [this](const std::string& type, const std::string& placement, bool) {
                ads.push_back(type + " " + placement);
            });
        StartData();
    }
    // Indexes follow the list written in SetUp: 0 starter, 1 ninja, 2 pirate. An index out of
    // range throws, and an entry of another type gives null.
    std::shared_ptr<SkinDataW> Skin(int index) {
        return std::dynamic_pointer_cast<SkinDataW>(data->ShopSkins()->Datas.at(index));
    }
    // Uses find rather than operator[], so asking does not insert an empty entry. A closed screen
    // can stay in the map with its object inactive, hence the activeSelf check after the null
    // check.
    bool RatingOpen() {
        auto it = GUIController::Ins()->instantiatedGUIs.find("RateGUI");
        return it != GUIController::Ins()->instantiatedGUIs.end() && it->second &&
               it->second->gameObject()->activeSelf();
    }

    engine::ConnectionSet hooks;
    engine::test::CallLog ads;
};

TEST_F(PopupFlowTest, StageClearsMoveTheSkinOnRateAtTheSecondAndSixthAndPayTheirCoinsOnce) {
    // One row per opening of the popup: the skin being progressed, its percent text before and
    // after the count-up, whether the rating prompt is open, and whether the get-skin button shows
    // at the end.
    struct Clear {
        const char* skin;
        const char* before;
        const char* after;
        bool rating;
        bool getSkin;
    };
    // The rows build on each other. Ninja goes 1/3, 2/3, 3/3 and is then unlocked, so the fourth
    // opening moves on to the pirate. Its 1/8 is 12.5%, shown as 12%, and 3/8 is 37.5%, shown as
    // 38%, because halves go to the even neighbour.
    const Clear clears[] = {
        {"ninja", "0%", "33%", false, false},   {"ninja", "33%", "67%", true, false},
        {"ninja", "67%", "100%", false, true},  {"pirate", "0%", "12%", false, false},
        {"pirate", "12%", "25%", false, false}, {"pirate", "25%", "38%", true, false},
    };
    GUIController* controller = GUIController::Ins();
    int n = 0;
    for (const Clear& c : clears) {
        // The trace also advances n, which the coin check below uses as the number of openings so
        // far.
        SCOPED_TRACE(++n);
        ClearStageGUI* clear = controller->Open<ClearStageGUI>();
        ASSERT_NE(clear, nullptr);
        ASSERT_NE(clear->nextSkin, nullptr);
        EXPECT_EQ(clear->nextSkin->ID, c.skin);
        // No time has passed since the opening, so the text still shows the old progress.
        EXPECT_EQ(clear->skinProgressText->text, c.before);
        EXPECT_EQ(RatingOpen(), c.rating);
        // The reward is already paid here, before the count-up has run: 100 after the first
        // opening, 200 after the second.
        EXPECT_EQ(data->Coin(), 100 * n);
        Seconds(0.6);  // the progress counts up on real time while the game is stopped
        EXPECT_EQ(clear->skinProgressText->text, c.after);
        EXPECT_EQ(clear->getSkinButton->gameObject()->activeSelf(), c.getSkin);
        EXPECT_EQ(clear->coinText->text, "+100");
        // An open prompt would still be there in the next row and make its rating check wrong, so
        // it is closed first. The half second after the popup's own close lets the hide animations
        // finish.
        if (RatingOpen()) controller->Close("RateGUI");
        controller->Close<ClearStageGUI>();
        Seconds(0.5);
    }
    EXPECT_TRUE(Skin(1)->IsUnlocked());
    EXPECT_FALSE(Skin(1)->IsOwned()) << "unlocked at once, owned only for the ad";
    EXPECT_EQ(data->Coin(), 600) << "one reward per opening";
    EXPECT_EQ(engine::Prefs::GetInt("rate_count", 0), 5);
    EXPECT_EQ(Paused(), 0);
}

TEST_F(PopupFlowTest, EveryUnlockedSkinShowsTheNoSkinGroupAndChangesNoProgress) {
    // With the starter unlocked by default, these two calls leave no locked skin for the popup to
    // pick.
    Skin(1)->Unlock();
    Skin(2)->Unlock();
    ClearStageGUI* clear = GUIController::Ins()->Open<ClearStageGUI>();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->nextSkin, nullptr);
    EXPECT_TRUE(clear->noSkinGroup->activeSelf());
    EXPECT_FALSE(clear->skinGroup->activeSelf());
    // Unlocking directly does not fill the progress, and opening the popup adds none, so both
    // counters are still zero.
    EXPECT_EQ(Skin(1)->UnlockProgress() + Skin(2)->UnlockProgress(), 0);
}

TEST_F(PopupFlowTest, AdsNotWatchedLeaveTheDeathPopupOpenAndEarlyReplaysShowNoInterstitial) {
    scene.CreateGameObject("Gameplay")->AddComponent<GameplayManagerW>();
    Frames(2);
    RipGUI* rip = GUIController::Ins()->Open<RipGUI>();
    ASSERT_NE(rip, nullptr);
    // With true the popup offers revive and hides skip; the later call with false is what makes
    // the skip button available to tap.
    rip->SetUp(true);
    EXPECT_TRUE(rip->reviveButton->gameObject()->activeSelf());
    EXPECT_FALSE(rip->skipButton->gameObject()->activeSelf());
    Seconds(0.6);
    // No ad network in this scene: a rewarded ad is never watched.
    TapOn(rip->reviveButton.Get());
    Seconds(0.2);
    EXPECT_TRUE(rip->isPaused);
    rip->SetUp(false);
    Frames(1);
    TapOn(rip->skipButton.Get());
    Seconds(0.2);
    EXPECT_TRUE(rip->isPaused);
    EXPECT_TRUE(rip->gameObject()->activeSelf());

    // One checkpoint reached: replay goes at once, without an interstitial.
    data->SetStageUnlockedCount(1);
    TapOn(rip->replayButton.Get());
    Seconds(0.6);
    EXPECT_FALSE(rip->gameObject()->activeSelf());
    // The log has been running since SetUp, so this also covers the earlier revive and skip taps.
    EXPECT_TRUE(ads.empty());
    EXPECT_EQ(Paused(), 0);

    // Watched (development mode grants at once): revive with the stage's placement closes it.
    auto* adManager = scene.CreateGameObject("Ads")->AddComponent<API::Ads::AdManager>();
    adManager->IsCheating = true;
    Frames(1);
    // The controller hands back the same popup instance, which is why the rip pointer from the
    // first opening is still used below.
    GUIController::Ins()->Open<RipGUI>();
    rip->SetUp(true);
    Seconds(0.6);
    TapOn(rip->reviveButton.Get());
    Seconds(0.6);
    // The whole log is compared: exactly one request in the entire test, with the placement made
    // of "revive_" and the current stage's ID.
    EXPECT_EQ(ads, (engine::test::CallLog{"rewarded revive_s1"}));
    EXPECT_FALSE(rip->gameObject()->activeSelf());
}

TEST_F(PopupFlowTest, NewLandGivesItsCoinAndClosesByItsButtonOrTheNextWorldsLoad) {
    GUIController* controller = GUIController::Ins();
    NewLandGUIParkour* newLand = controller->Open<NewLandGUIParkour>();
    ASSERT_NE(newLand, nullptr);
    newLand->SetLand(data->Worlds()->GetStage(1));
    EXPECT_EQ(newLand->timeText->text, "Total time: 00:00");
    EXPECT_EQ(data->Coin(), 0) << "the coin waits for the opening animation";
    Seconds(0.6);
    EXPECT_EQ(data->Coin(), 1);
    EXPECT_EQ(Paused(), 1);
    // The pause is released as soon as the progress event arrives, while the popup itself is still
    // hiding; it turns inactive only after the wait below.
    StageManagerW::OnUpdateLoadingProgress.Invoke(0.25f);
    EXPECT_EQ(Paused(), 0) << "the next world's load never stays paused behind it";
    Seconds(0.6);
    EXPECT_FALSE(newLand->gameObject()->activeSelf());

    // A second opening of the same instance pays its coin again, so the total at the end is 2.
    controller->Open<NewLandGUIParkour>();
    Seconds(0.6);
    auto* button = newLand->closeButtons.at(0).Get();
    TapOn(button);
    Seconds(0.6);
    EXPECT_FALSE(newLand->gameObject()->activeSelf());
    EXPECT_EQ(Paused(), 0);
    EXPECT_EQ(data->Coin(), 2);
}

TEST_F(PopupFlowTest, StageJumpInputIsClampedAndStepsWrap) {
    // An empty stage means the input is refused, as opposed to a number that is clamped into
    // range.
    struct Case {
        const char* typed;
        std::optional<int> stage;
    };
    // With three stages the valid indexes are 0 to 2: "9999" becomes 2 and "-4" becomes 0. "1x" is
    // refused as a whole rather than read as 1, and a number too long for any built-in integer
    // still counts as a large one and gives the last stage.
    for (const Case& c :
         {Case{"9999", 2}, Case{"2", 2}, Case{"0", 0}, Case{"-4", 0}, Case{"", std::nullopt},
          Case{"abc", std::nullopt}, Case{"1x", std::nullopt}, Case{"99999999999999999999999", 2}})
        EXPECT_EQ(CheatingGroup::ParseStage(c.typed, 3), c.stage) << c.typed;
    EXPECT_EQ(CheatingGroup::ParseStage("5", 0), std::nullopt) << "no stages: nothing to go to";

    engine::GameObject* panel = scene.CreateGameObject("Panel");
    auto* cheat = panel->AddComponent<CheatingGroup>();
    // One frame lets the component start and hide its panel. Prev and Next are called directly
    // afterwards, so they work on the hidden panel too.
    Frames(1);
    EXPECT_FALSE(panel->activeSelf()) << "hidden outside development";
    EXPECT_EQ(cheat->StageIndex, 0);
    // The step wraps over the three stages of the list: 0 goes back to 2, then 2 goes on to 0.
    cheat->Prev();
    EXPECT_EQ(cheat->StageIndex, 2) << "before the first: the last";
    cheat->Next();
    EXPECT_EQ(cheat->StageIndex, 0) << "past the last: the first";
}

}  // namespace
}  // namespace screens_test
