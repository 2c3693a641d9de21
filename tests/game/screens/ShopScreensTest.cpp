// The skin screen and the full shop on their shipped templates, over small data lists: cell
// states after owning, wearing and unlocking, reused cells, tabs that pool their cells, buying
// for coins, and the grid scrolling in its view.
#include <string>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/RewardButtonC2.h"
#include "game/screens/ListHatItemC2.h"
#include "game/screens/ListSkinItemC2.h"
#include "game/screens/PlayGUIParkour.h"
#include "game/screens/SelectSkinListC2.h"
#include "game/screens/ShopGUIC2.h"
#include "game/screens/ShopItemC2.h"
#include "game/screens/SkinGUIC2.h"
#include "game/screens/SkinItemC2.h"
#include "game/screens/TabC2.h"
#include "game/stage/DataManagerW.h"
#include "tests/game/screens/ScreensTestSupport.h"
#include "toolkit/Pool/PoolObjects.h"

namespace screens_test {
namespace {

/// The shipped content seen through links, with skin and hat lists of the test's own.
class ShopScreensTest : public DataListsTest {
protected:
    void SetUp() override {
        DataListsTest::SetUp();
        // starter: owned and worn; ninja: unlocked, 50 coins; pirate: locked, 500 coins; then
        // enough plain skins to overflow the grid.
        std::string skins = R"({"type": "ListShopDataW", "ID": "Skins", "Datas": [
            {"type": "SkinDataW", "ID": "starter", "Name": "Starter", "Manager": "Datas/_List/Skins",
             "DefaultUnlocked": true, "DefaultOwned": true},
            {"type": "SkinDataW", "ID": "ninja", "Name": "Ninja", "Manager": "Datas/_List/Skins", "Price": 50,
             "DefaultUnlocked": true, "Avatar": "UI/Avatars/skin_ninja"},
            {"type": "SkinDataW", "ID": "pirate", "Name": "Pirate", "Manager": "Datas/_List/Skins", "Price": 500})";
        for (int i = 0; i < 9; ++i)
            skins += R"(, {"type": "SkinDataW", "ID": "extra)" + std::to_string(i) +
                     R"(", "Manager": "Datas/_List/Skins", "Price": 900})";
        WriteList("Skins", skins + "]}");
        WriteList("Hats", R"({"type": "ListShopDataW", "ID": "Hats", "Datas": [
            {"type": "HatDataW", "ID": "cap", "Manager": "Datas/_List/Hats", "DefaultUnlocked": true,
             "DefaultOwned": true, "Avatar": "UI/Avatars/hat_cap"},
            {"type": "HatDataW", "ID": "crown", "Manager": "Datas/_List/Hats", "Price": 80}]})");
        WriteList("Worlds", R"({"type": "ListWorldDataW", "ID": "Worlds", "Datas": [
            {"type": "WorldDataW", "ID": "w1", "Datas": [{"type": "StageData", "ID": "s1", "DefaultUnlocked": true}]}]})");
        WriteList("Boosters", R"({"type": "ListBoosterW", "ID": "Boosters", "Datas": []})");
        StartData();
        ASSERT_EQ(data->ShopSkins()->Datas.size(), 12u);
    }
    static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
    /// A cell's state in short: "locked"/"unlocked", then the one of "reward", "use", "worn".
    static std::string State(const SkinItemC2* cell) {
        std::string s = Shown(cell->lockedGroup.Get())     ? "locked"
                        : Shown(cell->unlockedGroup.Get()) ? "unlocked"
                                                           : "?";
        if (Shown(cell->rewardButton->gameObject())) s += " reward";
        if (Shown(cell->useButton->gameObject())) s += " use";
        if (Shown(cell->usingGroup.Get())) s += " worn";
        return s;
    }
    std::vector<SkinItemC2*> SkinCells(SkinGUIC2* gui) { return gui->list->UsingItems(); }
};

TEST_F(ShopScreensTest, SkinCellsFollowOwningWearingAndUnlockingAcrossOpenings) {
    data->SetCoin(100);
    PlayGUIParkour* hud = GUIController::Ins()->Open<PlayGUIParkour>();
    ASSERT_NE(hud, nullptr);
    Seconds(0.5);
    hud->shopButton->Press();
    SkinGUIC2* gui = Screen<SkinGUIC2>();
    ASSERT_NE(gui, nullptr);
    Seconds(0.5);
    EXPECT_EQ(Paused(), 1);
    std::vector<SkinItemC2*> cells = SkinCells(gui);
    ASSERT_EQ(cells.size(), 12u);
    EXPECT_EQ(State(cells[0]), "unlocked worn");
    EXPECT_EQ(State(cells[1]), "unlocked reward");
    EXPECT_EQ(State(cells[2]), "locked reward");
    EXPECT_EQ(cells[1]->nameText->text, "Ninja");
    EXPECT_EQ(cells[1]->rewardButton->ID, "ninja") << "the skin's id is the ad placement";
    EXPECT_TRUE(Shown(cells[1]->rewardButton->buyGroup.Get())) << "100 coins cover 50";
    EXPECT_TRUE(Shown(cells[2]->rewardButton->adsGroup.Get())) << "500 are out of reach: an ad";

    // Owning the ninja for coins wears it; the starter's mark turns into a use button.
    TapOn(cells[1]->rewardButton.Get());
    EXPECT_EQ(data->Coin(), 50);
    EXPECT_EQ(data->ShopSkins()->UsingID(), "ninja");
    EXPECT_EQ(State(cells[1]), "unlocked worn");
    EXPECT_EQ(State(cells[0]), "unlocked use");
    // Wearing an owned skin costs nothing.
    TapOn(cells[0]->useButton.Get());
    EXPECT_EQ(data->ShopSkins()->UsingID(), "starter");
    EXPECT_EQ(State(cells[0]), "unlocked worn");
    EXPECT_EQ(State(cells[1]), "unlocked use");
    EXPECT_EQ(data->Coin(), 50);
    // The pirate's ad is not watched (no ad network here): nothing is granted.
    TapOn(cells[2]->rewardButton.Get());
    EXPECT_FALSE(data->ShopSkins()->Datas[2]->IsOwned());
    EXPECT_EQ(State(cells[2]), "locked reward");

    // Unlocked elsewhere (a stage clear) while closed: the same cells show it at the next opening.
    GUIController::Ins()->Close<SkinGUIC2>();
    Seconds(0.5);
    EXPECT_EQ(Paused(), 0);
    data->ShopSkins()->Datas[2]->Unlock();
    hud->shopButton->Press();
    Seconds(0.5);
    EXPECT_EQ(SkinCells(gui), cells) << "cells are made once and reused";
    EXPECT_EQ(State(cells[2]), "unlocked reward");
    EXPECT_EQ(State(cells[0]), "unlocked worn");
}

TEST_F(ShopScreensTest, ShopTabsPoolTheirCellsAndCellsBuyAndWear) {
    data->SetCoin(100);
    ShopGUIC2* shop = GUIController::Ins()->Open<ShopGUIC2>();
    ASSERT_NE(shop, nullptr);
    Seconds(0.5);
    EXPECT_EQ(Paused(), 1) << "the full shop pauses play like the other popups";
    ASSERT_EQ(shop->tabs.size(), 2u);
    TabC2* skinTab = shop->tabs[0].Get();
    TabC2* hatTab = shop->tabs[1].Get();
    ListSkinItemC2* skins = shop->listSkin.Get();
    ListHatItemC2* hats = shop->listHat.Get();
    EXPECT_TRUE(skinTab->isSelected);
    EXPECT_FALSE(hatTab->isSelected);
    EXPECT_TRUE(skins->gameObject()->activeSelf());
    EXPECT_FALSE(hats->gameObject()->activeSelf());
    ASSERT_EQ(skins->spawnedItems.size(), 12u);
    EXPECT_EQ(skins->selectingID, "starter") << "the skin in use is selected";
    EXPECT_EQ(skins->usingItem.Get(), skins->spawnedItems[0].Get());

    // The hats tab: the skin cells go back to the pool, the hat cells come from it.
    const size_t pooledBefore = OrvikExtension::PoolObjects::Ins()->CountInPool("ShopCell");
    TapOn(hatTab);
    EXPECT_TRUE(hatTab->isSelected);
    EXPECT_FALSE(skinTab->isSelected);
    EXPECT_TRUE(skins->spawnedItems.empty());
    EXPECT_FALSE(skins->gameObject()->activeSelf());
    ASSERT_EQ(hats->spawnedItems.size(), 2u);
    EXPECT_EQ(OrvikExtension::PoolObjects::Ins()->CountInPool("ShopCell"), pooledBefore + 12 - 2);

    // Buying the crown for coins owns and wears it; a price out of reach changes nothing.
    ShopItemC2* crown = hats->spawnedItems[1].Get();
    ShopItemC2* cap = hats->spawnedItems[0].Get();
    EXPECT_TRUE(Shown(crown->buyButton->gameObject()));
    EXPECT_FALSE(Shown(crown->watchButton->gameObject())) << "sold for coins";
    crown->buyButton->Press();
    EXPECT_EQ(data->Coin(), 20);
    EXPECT_EQ(data->Hats()->UsingID(), "crown");
    EXPECT_TRUE(crown->isOwned && crown->isUsing && crown->isSelected);
    EXPECT_FALSE(cap->isUsing);
    EXPECT_TRUE(Shown(cap->equipButton->gameObject()));
    cap->equipButton->Press();
    EXPECT_EQ(data->Hats()->UsingID(), "cap");

    TapOn(skinTab);
    // Each cell shows its record's own avatar untinted, or the template's tinted icon for a record
    // without one, also in a cell the pool hands back after it showed a hat's avatar.
    ASSERT_EQ(skins->spawnedItems.size(), 12u);
    for (size_t i = 0; i < skins->spawnedItems.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::ui::Image* avatar = skins->spawnedItems[i]->avatarImage.Get();
        if (const auto& own = data->ShopSkins()->Datas[i]->Avatar) {
            EXPECT_EQ(avatar->sprite, own);
            EXPECT_EQ(avatar->color, engine::Color::White());
        } else {
            ASSERT_NE(avatar->sprite, nullptr);
            EXPECT_EQ(avatar->sprite->path(), "UI/Sprites/skin");
            EXPECT_NE(avatar->color, engine::Color::White());
        }
    }
    ShopItemC2* pirate = skins->spawnedItems[2].Get();
    EXPECT_EQ(pirate->priceText->color, engine::Color::Red()) << "20 coins do not cover 500";
    pirate->buyButton->Press();
    EXPECT_FALSE(data->ShopSkins()->Datas[2]->IsOwned());
    EXPECT_EQ(data->Coin(), 20);
    // A price of four digits fits its button on one line, beside the coin.
    pirate->SetPrice(1200);
    engine::ui::Canvas::ForceUpdateCanvases();
    const float priceWidth =
        pirate->priceText->GetComponent<engine::ui::RectTransform>()->GetWorldRect().width;
    EXPECT_LE(pirate->priceText->preferredWidth(), priceWidth);
    pirate->SetPrice(500);

    // Twelve cells overflow the view: scrolling to the end brings the last one into it.
    auto* view = skins->GetComponent<engine::ui::ScrollRect>();
    ASSERT_NE(view, nullptr);
    engine::ui::Canvas::ForceUpdateCanvases();
    auto cellRect = [&](size_t i) {
        return skins->spawnedItems[i]->GetComponent<engine::ui::RectTransform>()->GetWorldRect();
    };
    const engine::ui::Rect viewRect = view->viewRectBounds();
    EXPECT_LT(cellRect(11).yMin(), viewRect.yMin()) << "below the view before scrolling";
    view->SetNormalizedPosition(engine::Vec2(0.f, 0.f));
    Frames(2);
    engine::ui::Canvas::ForceUpdateCanvases();
    EXPECT_GE(cellRect(11).yMin(), viewRect.yMin() - 1.f);
    EXPECT_LE(cellRect(11).yMax(), viewRect.yMax() + 1.f);

    GUIController::Ins()->Close<ShopGUIC2>();
    Seconds(0.5);
    EXPECT_EQ(Paused(), 0);
}

}  // namespace
}  // namespace screens_test
