// The booster manager, its fall-help offer through the gift popup and the pay-or-watch buttons,
// on the spine's test scene (its character, managers and small content) booted headless.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/character/PlayerW.h"
#include "game/collection/BoosterButtonC2.h"
#include "game/collection/BoosterManagerW.h"
#include "game/collection/BoosterW.h"
#include "game/collection/BuyButtonC2.h"
#include "game/collection/RewardButtonC2.h"
#include "game/collection/VehicleDataW.h"
#include "game/screens/CountDownGroupC2.h"
#include "game/screens/GiftGUIParkour.h"
#include "game/screens/PlayGUIParkour.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/StageManagerW.h"
#include "services/ads/AdManager.h"
#include "tests/game/stage/StageTestSupport.h"

namespace spine::test {
namespace {

using OrvikExtension::GUI::GUIController;

class BoosterOfferTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
        FramesUntil([] { return StageManagerW::Ins() && StageManagerW::Ins()->IsInitilized(); });
        ASSERT_TRUE(StageManagerW::Ins()->IsInitilized());
        // Past the start-up loading screen: play runs at time scale 1.
        FramesUntil([] { return engine::Time::timeScale() == 1.f; }, 1200);
        manager = BoosterManagerW::Ins();
        ASSERT_NE(manager, nullptr);
        player = GameplayManagerW::Ins()->Player();
        ASSERT_NE(player, nullptr);
        hooks += BoosterManagerW::OnUpdateBoosterState.Subscribe(
            [this](BoosterW* b, bool on) { states.push_back(b->ID + (on ? " on" : " off")); });
    }
    /// An ad manager in development mode: every rewarded ad counts as watched at once.
    void WatchEveryAd(bool watched) {
        if (!ads) ads = scene().CreateGameObject("Ads")->AddComponent<API::Ads::AdManager>();
        ads->IsCheating = watched;
        Frames(1);
    }
    static engine::Scene& scene() { return engine::Scene::Active(); }
    template <class T>
    std::shared_ptr<T> Booster(const std::string& id, int seconds, int price = 0) {
        auto b = std::make_shared<T>();
        b->ID = id;
        b->TimeUse = seconds;
        b->Price = price;
        return b;
    }
    /// Game seconds, one frame at a time (each frame counts while the game runs).
    void GameSeconds(double seconds) {
        const double end = engine::Time::time() + seconds;
        FramesUntil([end] { return engine::Time::time() >= end - 1e-6; }, 1000000);
    }

    BoosterManagerW* manager = nullptr;
    PlayerW* player = nullptr;
    API::Ads::AdManager* ads = nullptr;
    engine::ConnectionSet hooks;
    engine::test::CallLog states;
};

TEST_F(BoosterOfferTest, TwoBoostersOfOneKindKeepTheEffectUntilTheLastEnds) {
    auto shield = Booster<ShieldBooster>("shield", 5);
    auto jump = Booster<DoubleJumpBoosterW>("jump", 3);
    manager->UseBooster(shield);
    GameSeconds(2);
    manager->UseBooster(shield);  // a revive shield while the first still runs
    manager->UseBooster(jump);
    EXPECT_EQ(manager->RunningCount("shield"), 2);
    EXPECT_TRUE(player->IsInvincible());
    EXPECT_TRUE(player->DoubleJumpOn());

    GameSeconds(3.2);  // the first shield and the jump have ended
    EXPECT_TRUE(player->IsInvincible()) << "the second shield still runs";
    EXPECT_FALSE(player->DoubleJumpOn());
    EXPECT_EQ(manager->RunningCount("shield"), 1);

    // A pausing popup stops the booster's clock: real time passes, game time does not.
    GUIController::Ins()->Open<GiftGUIParkour>();
    Frames(600);
    EXPECT_TRUE(player->IsInvincible());
    GUIController::Ins()->Close<GiftGUIParkour>();
    FramesUntil([] { return engine::Time::timeScale() == 1.f; });
    GameSeconds(2);
    EXPECT_FALSE(player->IsInvincible());
    EXPECT_EQ(manager->RunningCount("shield"), 0);
    EXPECT_EQ(states, (engine::test::CallLog{"shield on", "shield on", "jump on", "jump off", "shield off"}));
    EXPECT_EQ(LinesStartingWith({"[FirebaseLogger] use_booster"}).size(), 0u) << "no logger in this scene";
}

TEST_F(BoosterOfferTest, FallHelpOffersComeFurtherApartWhileDeclinedAndGameTimeInPopupsDoesNotCount) {
    auto jetpack = std::make_shared<VehicleDataW>();
    jetpack->ID = "jet";
    jetpack->IsFly = true;
    manager->flyVehicles = {jetpack};
    manager->fallVelocityHelp = -18.f;
    GiftGUIParkour* gift = GUIController::Ins()->GetGUI<GiftGUIParkour>();
    ASSERT_NE(gift, nullptr);
    auto offerOpen = [gift] { return gift->isPaused; };

    // The character keeps falling fast; each offer is answered as its buttons would.
    std::vector<double> offeredAt;
    auto fallUntilOffer = [&](double limit) {
        const double until = engine::Time::time() + limit;
        while (!offerOpen() && engine::Time::time() < until) {
            player->AddEnvForce(engine::Vec3(0.f, -30.f - player->EnvForce().y, 0.f));
            Frames(1);
        }
        if (offerOpen()) offeredAt.push_back(engine::Time::time());
        return offerOpen();
    };
    auto decline = [&] {
        Frames(30);                  // the popup's opening animation
        gift->closeButton->Press();  // an interstitial with no ad manager completes at once
        FramesUntil([&] { return engine::Time::timeScale() == 1.f && !offerOpen(); });
    };

    ASSERT_TRUE(fallUntilOffer(1.0)) << "the first fast fall is offered help at once";
    EXPECT_TRUE(manager->isShowingAds);
    EXPECT_EQ(gift->id, "jet");
    // While it is open nothing else opens, and the real time spent in it does not count.
    Frames(900);
    decline();
    EXPECT_FALSE(manager->isShowingAds);
    for (int n = 2; n <= 4; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(fallUntilOffer(400.0));
        decline();
    }
    ASSERT_EQ(offeredAt.size(), 4u);
    const double expectedGaps[] = {60, 90, 120};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(offeredAt[i + 1] - offeredAt[i], expectedGaps[i], 0.05) << "gap " << i + 1;
    EXPECT_EQ(manager->timeShowFly, 4);

    // Taken: the next offer comes after the base delay again.
    WatchEveryAd(true);
    ASSERT_TRUE(fallUntilOffer(400.0));
    Frames(30);
    gift->getButton->Press();
    FramesUntil([&] { return engine::Time::timeScale() == 1.f && !offerOpen(); });
    EXPECT_EQ(manager->timeShowFly, 0);
    ASSERT_TRUE(fallUntilOffer(400.0));
    EXPECT_NEAR(offeredAt.back() - offeredAt[offeredAt.size() - 2], 30.0, 0.05);
    decline();

    // Once the limiter is open again, a dead character falling fast is still offered nothing
    // (looked at before its death popup opens, 1 s later).
    player->AddEnvForce(-player->EnvForce());  // standing still meanwhile
    GameSeconds(61);
    EXPECT_FALSE(offerOpen());
    player->Die(true);
    EXPECT_FALSE(fallUntilOffer(0.9));
}

/// A pay-or-watch button built like the templates': three groups under it.
struct RewardRig {
    RewardButtonC2* button = nullptr;
    engine::GameObject *free = nullptr, *buy = nullptr, *ad = nullptr;
    int granted = 0;
    engine::Connection grant;

    explicit RewardRig(engine::Scene& scene, int price) {
        engine::GameObject* go = scene.CreateGameObject("Reward");
        go->AddComponent<engine::ui::Button>();
        free = scene.CreateGameObject("Free");
        buy = scene.CreateGameObject("Buy");
        ad = scene.CreateGameObject("Ad");
        button = go->AddComponent<RewardButtonC2>();
        button->freeGroup = free;
        button->buyGroup = buy;
        button->adsGroup = ad;
        button->ID = "get_thing";
        button->SetPrice(price);
        grant = button->OnGetSucess.Subscribe([this] { ++granted; });
    }
    std::string Shown() const {
        std::string s;
        if (free->activeSelf()) s += "free ";
        if (buy->activeSelf()) s += "buy ";
        if (ad->activeSelf()) s += "ads ";
        return s;
    }
};

TEST_F(BoosterOfferTest, RewardButtonsShowOneGroupAndGrantOnlyWhatWasPaidOrWatched) {
    struct Case {
        const char* name;
        int price, balance;
        bool adWatched;
        const char* shown;
        int granted, balanceAfter;
    };
    const Case cases[] = {
        {"free", 0, 0, false, "free ", 1, 0},
        {"affordable", 40, 100, false, "buy ", 1, 60},
        {"ad watched", 40, 10, true, "ads ", 1, 10},
        {"ad not watched", 40, 10, false, "ads ", 0, 10},
    };
    DataManagerW* data = DataManagerW::Ins();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->SetCoin(c.balance);
        WatchEveryAd(c.adWatched);
        RewardRig rig(scene(), c.price);
        Frames(1);
        EXPECT_EQ(rig.Shown(), c.shown);
        rig.button->button->Press();
        Frames(1);
        EXPECT_EQ(rig.granted, c.granted);
        EXPECT_EQ(data->Coin(), c.balanceAfter);
    }

    // Affordable, then the balance drops below the price: the button turns to the ad by itself.
    data->SetCoin(100);
    RewardRig rig(scene(), 80);
    Frames(1);
    EXPECT_EQ(rig.Shown(), "buy ");
    data->SetCoin(50);
    EXPECT_EQ(rig.Shown(), "ads ");

    // A payment that fails grants nothing (the price grew behind the button's back).
    data->SetCoin(100);
    rig.button->price = 500;
    rig.button->button->Press();
    EXPECT_EQ(rig.granted, 0);
    EXPECT_EQ(data->Coin(), 100);

    // Without a placement the button refuses.
    rig.button->ID.clear();
    rig.button->price = 0;
    rig.button->Refresh();
    rig.button->button->Press();
    EXPECT_EQ(rig.granted, 0);
    EXPECT_EQ(errors.back(), "ID is Empty. Cant use this button.");

    // A buy button with too few coins changes nothing and raises nothing.
    engine::GameObject* go = scene().CreateGameObject("Buy");
    go->AddComponent<engine::ui::Button>();
    auto* buy = go->AddComponent<BuyButtonC2>();
    int bought = 0;
    engine::Connection c = buy->OnBuy.Subscribe([&] { ++bought; });
    buy->SetPrice(101);
    Frames(1);
    go->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(data->Coin(), 100);
    buy->SetPrice(100);
    go->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(data->Coin(), 0);
}

TEST_F(BoosterOfferTest, HudBoosterButtonsFollowTheBoosterFromEveryRoute) {
    PlayGUIParkour* hud = GUIController::Ins()->Open<PlayGUIParkour>();
    ASSERT_NE(hud, nullptr);
    Frames(2);
    std::vector<BoosterButtonC2*> buttons = hud->gameObject()->GetComponentsInChildren<BoosterButtonC2>(true);
    ASSERT_EQ(buttons.size(), 3u);
    BoosterButtonC2* shieldButton = nullptr;
    for (BoosterButtonC2* b : buttons) {
        ASSERT_NE(b->booster, nullptr);
        EXPECT_EQ(b->rewardButton->ID, "use_booster_" + b->booster->ID);
        EXPECT_EQ(b->rewardButton->price, b->booster->Price);
        if (b->booster->ID == "booster_shield") shieldButton = b;
    }
    ASSERT_NE(shieldButton, nullptr);
    const int seconds = shieldButton->booster->TimeUse;

    // Bought with coins on the HUD: active, counting down, not pressable.
    DataManagerW::Ins()->SetCoin(shieldButton->booster->Price);
    Frames(1);
    shieldButton->rewardButton->button->Press();
    EXPECT_EQ(shieldButton->countDown->timeText->text, engine::Format("{}", seconds));
    Frames(1);
    EXPECT_TRUE(shieldButton->isUse);
    EXPECT_FALSE(shieldButton->rewardButton->Interactable());
    EXPECT_TRUE(shieldButton->useGroup->activeSelf());
    EXPECT_FALSE(shieldButton->unuseGroup->activeSelf());
    EXPECT_EQ(shieldButton->countDown->timeText->text, engine::Format("{}", seconds - 1)) << "counting down";
    EXPECT_EQ(DataManagerW::Ins()->Coin(), 0);
    GameSeconds(seconds + 0.1);
    EXPECT_FALSE(shieldButton->isUse);
    EXPECT_TRUE(shieldButton->rewardButton->Interactable());

    // Used from elsewhere (a pickup, a revive): the matching button follows, the others do not.
    manager->UseBooster(shieldButton->booster);
    Frames(1);
    for (BoosterButtonC2* b : buttons) EXPECT_EQ(b->isUse, b == shieldButton) << b->booster->ID;
}

}  // namespace
}  // namespace spine::test
