#pragma once
// Which screen draws above which, in one table. Root canvases draw by increasing sorting order
// and take touches from the highest first, so every screen class has its own order here instead
// of the one its template happens to carry; screens of equal order would otherwise stack in the
// order they were created (a HUD reopened on revive would lie over a popup still open).
//
//   band        orders     screens
//   HUD         0 .. 99    play HUD, currency bar
//   popups      100 .. 299 stage clear, death, restart, gift, new land, settings, role selection,
//                          skin and shop screens; the rating popup and the ad break above them
//   loading     300 .. 399 world loading, the start-up loading screen, the no-internet notice
//   ads         400 ..     full-screen ads of the ad network
//
// Game screens apply their order when they are set up (ScreenOrder::Apply in SetUp); the
// services' and toolkit's screens carry the same numbers in their templates, and a test keeps
// every template under content/GUI/ in line with this table.
#include <optional>
#include <span>
#include <string_view>

namespace OrvikExtension::GUI {
class BaseGUI;
}

struct ScreenOrderEntry {
    std::string_view screen;
    int sortingOrder;
};

class ScreenOrder {
public:
    static constexpr int kHud = 0;
    static constexpr int kPopups = 100;
    static constexpr int kLoading = 300;
    static constexpr int kAds = 400;

    /// Every screen class with its sorting order, lowest first.
    static std::span<const ScreenOrderEntry> Table();
    /// The order of a screen class, if the table lists it.
    static std::optional<int> Of(std::string_view screen);
    /// Gives the screen's root canvas its class's order; a class missing from the table is
    /// logged as an error and keeps its template's order.
    static void Apply(OrvikExtension::GUI::BaseGUI& gui);
};
