/*
 * Keeps the sorting orders in one constant table and looks them up by class name. Apply asks the
 * screen for its name, finds the row through Of and writes the number to the root canvas. Every
 * order is a band's base plus an offset, so changing a base moves its whole band.
 */
#include "game/screens/ScreenOrder.h"

#include <array>

#include "engine/core/Log.h"
#include "toolkit/GUI/BaseGUI.h"

namespace {

// Rows stand in ascending order, as Table promises. SkinGUIC2 and ShopGUIC2 share 100 + 20 = 120,
// and WaitAdsGUIC2 at 100 + 190 = 290 still lies under the loading band's 300.
constexpr std::array kTable{
    // HUD
    ScreenOrderEntry{"PlayGUIParkour", ScreenOrder::kHud},
    ScreenOrderEntry{"CurrencyGUI", ScreenOrder::kHud + 10},
    // Popups. Role selection shows over a fresh HUD; the rating popup opens over the stage
    // clear; the ad break sits over whatever popup asked for the ad.
    ScreenOrderEntry{"SelectRoleGUIW", ScreenOrder::kPopups},
    ScreenOrderEntry{"SettingGUIC2", ScreenOrder::kPopups + 10},
    ScreenOrderEntry{"SkinGUIC2", ScreenOrder::kPopups + 20},
    ScreenOrderEntry{"ShopGUIC2", ScreenOrder::kPopups + 20},
    ScreenOrderEntry{"GiftGUIParkour", ScreenOrder::kPopups + 30},
    ScreenOrderEntry{"RipGUI", ScreenOrder::kPopups + 40},
    ScreenOrderEntry{"ClearStageGUI", ScreenOrder::kPopups + 50},
    ScreenOrderEntry{"NewLandGUIParkour", ScreenOrder::kPopups + 60},
    ScreenOrderEntry{"RestartGameGUIParkour", ScreenOrder::kPopups + 70},
    ScreenOrderEntry{"RateGUI", ScreenOrder::kPopups + 150},
    ScreenOrderEntry{"WaitAdsGUIC2", ScreenOrder::kPopups + 190},
    // Loading
    ScreenOrderEntry{"LoadWorldGUI", ScreenOrder::kLoading},
    ScreenOrderEntry{"LoadingGUI", ScreenOrder::kLoading + 10},
    ScreenOrderEntry{"NoInternetGUI", ScreenOrder::kLoading + 20},
    // Ads: the banner strip under the full-screen ads
    ScreenOrderEntry{"LocalBannerScreen", ScreenOrder::kAds},
    ScreenOrderEntry{"LocalAdScreen", ScreenOrder::kAds + 10},
};

}  // namespace

std::span<const ScreenOrderEntry> ScreenOrder::Table() {
    return kTable;
}

// The match is exact and case-sensitive, and the first matching row wins: "RipGUI" gives 100 + 40
// = 140, an unknown name gives nullopt.
std::optional<int> ScreenOrder::Of(std::string_view screen) {
    for (const ScreenOrderEntry& entry : kTable)
        if (entry.screen == screen) return entry.sortingOrder;
    return std::nullopt;
}

void ScreenOrder::Apply(OrvikExtension::GUI::BaseGUI& gui) {
    const std::string name = gui.GuiName();
    const std::optional<int> order = Of(name);
    if (!order) {
        engine::Log::Error(
            "[GuiController] {} has no place in the screen order table; it keeps its "
            "template's sorting order",
            name);
        return;
    }
    // A screen without a main canvas is left as it is, with no log entry.
    if (engine::ui::Canvas* canvas = gui.MainCanvas()) canvas->sortingOrder = *order;
}
