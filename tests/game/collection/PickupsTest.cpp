// The first land's pickup and offer points on the shipped game scene, booted headless with the
// real character: the booster, skin and vehicle points through the gift popup, coins, the ad
// pad, the vehicle board, the world-map start, and the fall help left alone while flying.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/BipedIK.h"
#include "engine/anim/FeetGrounder.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/character/CharacterGraphicW.h"
#include "game/character/PlayerW.h"
#include "game/collection/BoosterManagerW.h"
#include "game/collection/BoosterW.h"
#include "game/collection/CoinC2.h"
#include "game/collection/GetBoosterPointParkour.h"
#include "game/collection/GetSkinPointC2.h"
#include "game/collection/GetVehiclePointC2.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/SelectWorldMapC2.h"
#include "game/collection/ShopDataC2.h"
#include "game/collection/VehicleDataW.h"
#include "game/collection/VehicleGroupC2.h"
#include "game/collection/WatchAdsTriggerC2.h"
#include "game/screens/GiftGUIParkour.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/StageManagerW.h"
#include "services/ads/AdManager.h"
#include "services/sdk/LocalAdScreen.h"
#include "tests/game/stage/StageTestSupport.h"

namespace spine::test {
namespace {

using OrvikExtension::GUI::GUIController;

/// The shipped game scene and content, a fresh player, play running past the start-up screens.
class PickupsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
        hooks += API::Ads::AdManager::OnCallShowAds.Subscribe(
            [this](const std::string& type, const std::string& placement, bool) {
                ads.push_back(type + " " + placement);
            });
        hooks += BoosterManagerW::OnUpdateBoosterState.Subscribe(
            [this](BoosterW* b, bool on) { states.push_back(b->ID + (on ? " on" : " off")); });
        StartGame();
    }
    /// Boots the game scene and plays until the character stands on its checkpoint, free to move.
    void StartGame() {
        Boot("main");
        FramesUntil([] { return StageManagerW::Ins() && StageManagerW::Ins()->IsInitilized(); }, 3000);
        ASSERT_TRUE(StageManagerW::Ins()->IsInitilized());
        player = GameplayManagerW::Ins()->Player();
        ASSERT_NE(player, nullptr);
        FramesUntil([this] { return player->IsActivated() && engine::Time::timeScale() == 1.f; }, 3000);
        ASSERT_TRUE(player->IsActivated());
        home = player->transform()->position();
        ads.clear();
    }
    /// Every rewarded ad from now on is watched to its end (the ad manager's development switch).
    static void WatchAds(bool watched) { API::Ads::AdManager::Ins()->IsCheating = watched; }

    /// The pickups of the first land (the one the character starts on).
    template <class T>
    static std::vector<T*> AllOnLand() {
        Stage* land = StageManagerW::Ins()->firstStage();
        EXPECT_NE(land, nullptr);
        return land ? land->gameObject()->GetComponentsInChildren<T>(true) : std::vector<T*>{};
    }
    template <class T>
    static T* OnLand() {
        std::vector<T*> found = AllOnLand<T>();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }
    /// The character stands at the object's foot (its triggers see it in the next physics step).
    void StandAt(const engine::Component* c, engine::Vec3 offset = engine::Vec3(0.f)) {
        player->SetPosition(c->transform()->position() + offset, player->transform()->rotation());
        Frames(4);
    }
    void GoHome() {
        player->SetPosition(home, player->transform()->rotation());
        Frames(4);
    }
    static GiftGUIParkour* OpenGift() {
        return IsOpen<GiftGUIParkour>() ? GUIController::Ins()->GetGUI<GiftGUIParkour>() : nullptr;
    }
    /// Takes the open gift popup's offer with its get button (a rewarded ad, watched).
    void TakeGift() {
        GiftGUIParkour* gift = OpenGift();
        ASSERT_NE(gift, nullptr);
        Frames(30);  // its opening animation
        gift->getButton->Press();
        FramesUntil([] { return !IsOpen<GiftGUIParkour>() && engine::Time::timeScale() == 1.f; });
        EXPECT_FALSE(IsOpen<GiftGUIParkour>());
    }
    static bool Shown(const engine::WeakRef<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

    PlayerW* player = nullptr;
    engine::Vec3 home{0.f};
    engine::ConnectionSet hooks;
    engine::test::CallLog ads;
    engine::test::CallLog states;
};

TEST_F(PickupsTest, PointsOfferTheirRecordAtEveryEntryAndHideTheirStandOnceTaken) {
    struct Point {
        GetPointC2* point;
        const char* id;
        int price;
    };
    auto* boosterPoint = OnLand<GetBoosterPointParkour>();
    auto* skinPoint = OnLand<GetSkinPointC2>();
    auto* vehiclePoint = OnLand<GetVehiclePointC2>();
    ASSERT_TRUE(boosterPoint && skinPoint && vehiclePoint);
    {
        // The skin on its stand plays its idle with its feet and hands solvers off.
        const engine::GameObject* stand = skinPoint->modelParent->gameObject();
        const auto feet = stand->GetComponentsInChildren<engine::FeetGrounder>(true);
        const auto hands = stand->GetComponentsInChildren<engine::BipedIK>(true);
        ASSERT_FALSE(feet.empty() || hands.empty()) << "the skin's model has both solvers";
        for (const auto* f : feet) EXPECT_FALSE(f->enabled());
        for (const auto* h : hands) EXPECT_FALSE(h->enabled());
    }
    const Point points[] = {
        {boosterPoint, "booster_double_jump", 0},
        {skinPoint, "skin_green", skinPoint->shopData->Price},
        {vehiclePoint, "vehicle_hoverbike", vehiclePoint->currentVehicle->Price},
    };
    WatchAds(true);
    for (const Point& p : points) {
        SCOPED_TRACE(p.id);
        EXPECT_TRUE(Shown(p.point->main));
        EXPECT_GT(p.point->modelParent->childCount(), 0) << "the offered model stands on it";
        // Walking in offers the record, without buying; walking in again offers it again.
        StandAt(p.point);
        GiftGUIParkour* gift = OpenGift();
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->id, p.id);
        ASSERT_NE(p.point->Avatar(), nullptr);
        EXPECT_EQ(gift->avatarImage->sprite, p.point->Avatar()) << "the record's own picture";
        EXPECT_EQ(gift->avatarImage->color, engine::Color::White()) << "untinted";
        EXPECT_FALSE(gift->buyButton->activeSelf());
        Frames(30);
        gift->closeButton->Press();
        FramesUntil([] { return !IsOpen<GiftGUIParkour>() && engine::Time::timeScale() == 1.f; }, 1200);
        ASSERT_FALSE(IsOpen<GiftGUIParkour>());
        GoHome();
        StandAt(p.point);
        ASSERT_NE(OpenGift(), nullptr) << "the point keeps no taken state";
        EXPECT_TRUE(Shown(p.point->main)) << "declining takes nothing";
        TakeGift();
        EXPECT_FALSE(Shown(p.point->main));
        GoHome();
    }
    EXPECT_EQ(ads, (engine::test::CallLog{"rewarded booster_double_jump", "rewarded skin_green",
                                          "rewarded vehicle_hoverbike"}))
        << "declines show interstitials only when the ad manager's limits allow one";

    // What each point gave: the booster runs, the skin is owned and worn, the bike is mounted.
    EXPECT_EQ(states, (engine::test::CallLog{"booster_double_jump on"}));
    EXPECT_TRUE(player->DoubleJumpOn());
    EXPECT_TRUE(skinPoint->shopData->IsOwned());
    EXPECT_EQ(DataManagerW::Ins()->ShopSkins()->UsingID(), "skin_green");
    CharacterGraphicW* graphic = player->Graphic();
    ASSERT_TRUE(graphic->HasVehicle());
    EXPECT_EQ(graphic->CurrentVehicle()->ID, "vehicle_hoverbike");

    // The vehicle stand follows the character: back when the bike comes off. The booster's stand
    // stays hidden after its booster ends.
    graphic->RemoveVehicle();
    Frames(1);
    EXPECT_TRUE(Shown(vehiclePoint->main));
    graphic->SetVehicle(vehiclePoint->currentVehicle.get());
    EXPECT_FALSE(Shown(vehiclePoint->main));
    graphic->RemoveVehicle();
    const double seconds = boosterPoint->booster->TimeUse + 0.5;
    const double end = engine::Time::time() + seconds;
    FramesUntil([end] { return engine::Time::time() >= end; }, 100000);
    EXPECT_EQ(states, (engine::test::CallLog{"booster_double_jump on", "booster_double_jump off"}));
    EXPECT_FALSE(player->DoubleJumpOn());
    EXPECT_FALSE(Shown(boosterPoint->main));

    // A skin that is owned before its point starts: no stand, no model.
    EndRun();
    StartGame();
    skinPoint = OnLand<GetSkinPointC2>();
    ASSERT_NE(skinPoint, nullptr);
    EXPECT_FALSE(Shown(skinPoint->main));
    EXPECT_EQ(skinPoint->modelParent->childCount(), 0);
}

TEST_F(PickupsTest, OwningASkinAnywhereHidesItsPoint) {
    auto* skinPoint = OnLand<GetSkinPointC2>();
    ASSERT_NE(skinPoint, nullptr);
    auto other = DataManagerW::Ins()->ShopSkins()->Datas.back();
    ASSERT_NE(other->ID, skinPoint->shopData->ID);
    other->Own();
    EXPECT_TRUE(Shown(skinPoint->main)) << "another skin";
    skinPoint->shopData->Own();  // as the shop would
    EXPECT_FALSE(Shown(skinPoint->main));
}

TEST_F(PickupsTest, CoinsCreditOnceAndComeBackWhenTheWorldIsBuiltAgain) {
    std::vector<CoinC2*> coins = AllOnLand<CoinC2>();
    ASSERT_GE(coins.size(), 2u);
    const size_t shipped = coins.size();
    DataManagerW* data = DataManagerW::Ins();
    const int before = data->Coin();
    // The coin farthest from the others, so standing at it touches only it.
    CoinC2* coin = nullptr;
    float loneliest = 0.f;
    for (CoinC2* c : coins) {
        float nearest = 1e9f;
        for (CoinC2* o : coins)
            if (o != c)
                nearest =
                    std::min(nearest, glm::distance(c->transform()->position(), o->transform()->position()));
        if (nearest > loneliest) {
            loneliest = nearest;
            coin = c;
        }
    }
    ASSERT_GT(loneliest, 2.f) << "no coin on the first land stands apart from the others";
    const int value = coin->rewardValue;
    ASSERT_GT(value, 0);
    int flying = 0;
    engine::Connection fly = DataManagerW::OnGetCoin.Subscribe([&](int n) { flying += n; });

    StandAt(coin, engine::Vec3(0.f, -0.8f, 0.f));
    EXPECT_TRUE(coin->IsCollected());
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(data->Coin(), before + value);
    EXPECT_EQ(flying, 1);
    // Standing there, leaving and coming back: it is gone, nothing more is credited.
    Frames(30);
    GoHome();
    StandAt(coin, engine::Vec3(0.f, -0.8f, 0.f));
    EXPECT_EQ(data->Coin(), before + value);
    for (CoinC2* other : coins) EXPECT_EQ(other->IsCollected(), other == coin);

    // The world built again brings the coin back; the credit stays.
    GoHome();
    StageManagerW* stages = StageManagerW::Ins();
    stages->Load(stages->currentWorld(), false);
    Frames(1);
    FramesUntil([stages] { return !stages->IsLoading(); }, 3000);
    ASSERT_FALSE(stages->IsLoading());
    coins = AllOnLand<CoinC2>();
    ASSERT_EQ(coins.size(), shipped);
    for (CoinC2* c : coins) {
        EXPECT_TRUE(c->gameObject()->activeSelf());
        EXPECT_FALSE(c->IsCollected());
    }
    EXPECT_EQ(data->Coin(), before + value);
}

TEST_F(PickupsTest, TheAdPadAsksForItsAdOnlyAfterAFullPressAndPaysOnlyAWatchedOne) {
    auto* pad = OnLand<WatchAdsTriggerC2>();
    ASSERT_NE(pad, nullptr);
    DataManagerW* data = DataManagerW::Ins();
    const int before = data->Coin();
    const std::string request = "rewarded get_" + pad->ID;
    const int pressFrames = static_cast<int>(pad->timeDo * 60.f);

    // Off the pad before the press ends: no ad, and the button goes back up.
    WatchAds(true);
    StandAt(pad);
    Frames(pressFrames / 3);
    GoHome();
    Frames(pressFrames * 2);
    EXPECT_TRUE(ads.empty());
    EXPECT_NEAR(pad->button->localPosition().y, pad->startPos.y, 1e-4f);

    // A watched ad pays the pad's coins.
    StandAt(pad);
    Frames(pressFrames + 5);
    EXPECT_EQ(ads, (engine::test::CallLog{request}));
    EXPECT_NEAR(pad->button->localPosition().y, pad->clickPos.y, 1e-4f);
    EXPECT_EQ(data->Coin(), before + pad->rewardCoins);
    GoHome();

    // An ad closed before its end pays nothing.
    WatchAds(false);
    auto* screen = GUIController::Ins()->GetGUI<API::Sdk::LocalAdScreen>();
    StandAt(pad);
    Frames(pressFrames + 5);
    EXPECT_EQ(ads.size(), 2u);
    screen = GUIController::Ins()->GetGUI<API::Sdk::LocalAdScreen>();
    if (screen && screen->IsPresenting()) {
        FramesUntil([screen] { return screen->MayClose(); }, 1200);
        screen->CloseAd();
        Frames(5);
    }
    EXPECT_EQ(data->Coin(), before + pad->rewardCoins);
}

TEST_F(PickupsTest, TheVehicleBoardOffersARideOnlyToACharacterOnFoot) {
    auto* board = OnLand<VehicleGroupC2>();
    ASSERT_NE(board, nullptr);
    CharacterGraphicW* graphic = player->Graphic();
    EXPECT_FALSE(Shown(board->board));

    StandAt(board);
    ASSERT_TRUE(Shown(board->board));
    ASSERT_NE(board->vehicle, nullptr);
    bool listed = false;
    for (const auto& v : board->vehicles) listed |= v == board->vehicle;
    EXPECT_TRUE(listed);
    EXPECT_EQ(board->avatarImage->sprite, board->vehicle->Avatar) << "the offered vehicle's own picture";
    // Leaving hides the offer; coming back offers again.
    GoHome();
    EXPECT_FALSE(Shown(board->board));
    StandAt(board);
    ASSERT_TRUE(Shown(board->board));

    board->getButton->Press();
    EXPECT_FALSE(Shown(board->board));
    ASSERT_TRUE(graphic->HasVehicle());
    EXPECT_EQ(graphic->CurrentVehicle(), board->vehicle.get());

    // Riding: walking onto the board again offers nothing.
    GoHome();
    StandAt(board);
    EXPECT_FALSE(Shown(board->board));
    board->GetNewVehicle();
    EXPECT_FALSE(Shown(board->board));
}

TEST_F(PickupsTest, TheWorldMapStartPlacesTheCharacterAndLetsItMove) {
    engine::GameObject* start = engine::Resources::Load<engine::GameObject>("Prefabs/Pickups/WorldMapStart");
    ASSERT_NE(start, nullptr);
    player->SetIsActivated(false);
    const engine::Vec3 at = home + engine::Vec3(0.f, 0.f, 3.f);
    engine::GameObject* map = engine::Instantiate(start, at, engine::Quat(1.f, 0.f, 0.f, 0.f));
    auto* marker = map->GetComponent<SelectWorldMapC2>();
    ASSERT_NE(marker, nullptr);
    Frames(1);
    EXPECT_TRUE(player->IsActivated());
    const engine::Vec3 placed = player->transform()->position();
    EXPECT_NEAR(placed.x, marker->startPoint->position().x, 1e-3f);
    EXPECT_NEAR(placed.z, marker->startPoint->position().z, 1e-3f);
}

TEST_F(PickupsTest, TheFallHelpIsNeverOfferedWhileFlying) {
    BoosterManagerW* manager = BoosterManagerW::Ins();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(manager->flyVehicles.empty());
    auto fallFast = [this](int frames) {
        for (int i = 0; i < frames && !IsOpen<GiftGUIParkour>(); ++i) {
            player->AddEnvForce(engine::Vec3(0.f, -30.f - player->EnvForce().y, 0.f));
            Frames(1);
        }
        return IsOpen<GiftGUIParkour>();
    };
    CharacterGraphicW* graphic = player->Graphic();
    graphic->SetVehicle(manager->flyVehicles.front().get());
    ASSERT_TRUE(player->IsFlying());
    EXPECT_FALSE(fallFast(120)) << "riding a flying vehicle";
    EXPECT_EQ(manager->timeShowFly, 0) << "no offer was counted";

    // On foot again, the first fast fall is offered help at once.
    graphic->RemoveVehicle();
    ASSERT_FALSE(player->IsFlying());
    EXPECT_TRUE(fallFast(10));
    EXPECT_EQ(manager->timeShowFly, 1);
}

}  // namespace
}  // namespace spine::test
